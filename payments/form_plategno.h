#pragma once
// "Платежно нареждане !": the budget payment order filled from a recap line, every field open
// to correction; "Платежно" prints it twice on one sheet.
#include "export/report_layout.h"
#include "payments/payment_order.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class QLineEdit;
class QPushButton;

namespace kolv {
class Messages;
}
namespace kolv::ui {
class DateEdit;
}

namespace kolv::payments {

class TFormPlategno : public QDialog {
    Q_OBJECT
public:
    explicit TFormPlategno(kolv::Messages* messages, QWidget* parent = nullptr);

    // Shows ORDER (the obliged person in EditZadLice).
    void setOrder(const PaymentOrder& order);
    // The order as the fields hold it now; false with the message when a field is refused.
    bool readOrder(PaymentOrder* out, QString* why) const;

    std::function<void(const kolv::report::PageModel&)> preview;
    QSqlDatabase db;

    QLineEdit* EditZadLice = nullptr;
    QLineEdit* EditSuma = nullptr;
    QLineEdit* EditSumaTxt = nullptr;
    QPushButton* BitBtnPlategno = nullptr;
    QPushButton* BitBtnIzhod = nullptr;

private:
    void printOrder();
    QLineEdit* text(const char* column) const;
    kolv::ui::DateEdit* date(const char* column) const;

    kolv::Messages* messages_;
};

} // namespace kolv::payments
