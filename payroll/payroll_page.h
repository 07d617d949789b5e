#pragma once
// The person's page "Ведомост лице ": the payroll inputs of the month (social-fund pay,
// additional pay, corrections, other deductions) and the group "Данни за изчисление на ведомост "
// with the accrual and deduction lines of the last pass and their totals, and the person's payslip
// of the month as stored.
#include "payroll/pass_types.h"
#include "payroll/payslip.h"

#include <QSqlDatabase>
#include <QWidget>

class QLabel;
class QTableWidget;
class TInputGrid;

namespace kolv {
class Messages;
}

class TPayrollPage : public QWidget {
    Q_OBJECT
public:
    explicit TPayrollPage(kolv::Messages* messages, QWidget* parent = nullptr);

    // The input grids of the person and month; the names of the units are read once.
    void setContext(QSqlDatabase db, int shifyr, const QString& ggggmm);
    QList<TInputGrid*> grids() const { return grids_; }

    // The two grids and the totals of a pass, and the warning label as the pass says.
    void showResult(const kolv::payroll::PassResult& result);
    // Empty grids and totals, no warning.
    void clearResult();

    // The payslip of the person's month from the stored payroll: the body with the totals below it
    // in bold (DBGrVedNachUdr) and the employer's contributions (DBCtrlGridVedOsigRab). A month
    // without a stored row gives an empty payslip; false only when the database fails.
    bool showFish(QSqlDatabase db, int shifyr, const QString& ggggmm, QString* error);
    void showFish(const kolv::payroll::Fish& fish);
    void clearFish();

    // "# ##0.00": thousands separated by a space, two decimals; empty for an empty value.
    static QString amountText(const std::optional<double>& v);

signals:
    // A post or delete of an input grid reached the database.
    void changed();

private:
    void loadUnits(QSqlDatabase db);
    QLabel* total(const char* name, const QString& caption, QWidget* parent, class QGridLayout* layout,
                  int row, int column);

    kolv::Messages* messages_ = nullptr;
    QList<TInputGrid*> grids_;
    QHash<int, QString> units_; // MIARKI: NUM_MKA -> IME_MKA
    QTableWidget* DBGridVednTemp = nullptr;
    QTableWidget* DBGridVeduTemp = nullptr;
    QTableWidget* DBGrVedNachUdr = nullptr;
    QTableWidget* DBCtrlGridVedOsigRab = nullptr;
    QLabel* LbNormWarning = nullptr;
    QLabel *LbSumDoo = nullptr, *LbSumFrz = nullptr, *LbSumDrRabotod = nullptr, *LbSumFsr = nullptr,
           *LbSumNach = nullptr, *LbSumBolnMaich = nullptr;
    QLabel *LbSumOsigDohod = nullptr, *LbSumUdrLice = nullptr, *LbSumUdrRabotod = nullptr,
           *LbSumDanOsn = nullptr, *LbSumaPoluch = nullptr;
};
