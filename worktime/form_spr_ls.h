#pragma once
// The reference lists of the personnel (menu "Справки ЛС"): one modal window for the six lists,
// showing the list of the menu entry that opened it. Each list has its own choices, grid,
// totals and " > Excel" button, and keeps its dates, choices and rows from one opening to the
// next; a list never loaded shows today in both dates.
#include "export/xlsx_workbook.h"
#include "worktime/ref_lists.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class TDMKolvLs;

namespace kolv {
class Messages;
}
namespace kolv::ui {
class DateEdit;
}

class TFormSprLS : public QDialog {
    Q_OBJECT
public:
    TFormSprLS(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // Shows LIST of company FIRM: its caption, choices and grid; the choice lists are read again.
    // Rows loaded for another company are dropped.
    void prepare(kolv::worktime::RefList list, int firm);
    kolv::worktime::RefList currentList() const { return current_; }

    // The choices of LIST as they stand on the screen.
    kolv::worktime::RefListChoices choices(kolv::worktime::RefList list) const;
    // Loads LIST with its choices; a list whose choices are not complete stays as it is.
    void loadList(kolv::worktime::RefList list);
    const kolv::xlsx::Table& rows(kolv::worktime::RefList list) const { return page(list).table; }

    // The controls of one list; null where the list has no such control.
    struct Page {
        QWidget* panel = nullptr;
        kolv::ui::DateEdit* dateFrom = nullptr; // "От", "До"
        kolv::ui::DateEdit* dateTo = nullptr;
        QLineEdit* yearFrom = nullptr; // the year fields of the earlier-years list
        QLineEdit* yearTo = nullptr;
        QRadioButton* all = nullptr;    // "Всички" of the legal ground, leave kind or departments
        QRadioButton* chosen = nullptr; // "По избор"
        QComboBox* codes = nullptr;     // legal grounds or leave kinds
        QComboBox* cehFrom = nullptr;   // departments "От", "До"
        QComboBox* cehTo = nullptr;
        QButtonGroup* sex = nullptr;   // "Всички", "Мъже", "Жени"
        QButtonGroup* order = nullptr; // "Всички", "Прекратяване", "Уволнение"
        QTableView* grid = nullptr;
        QLabel* rowsCount = nullptr; // beside "Реда"
        QLabel* days = nullptr;      // beside "Дни"
        QPushButton* excel = nullptr;

        QStandardItemModel* model = nullptr;
        kolv::xlsx::Table table;
        bool loaded = false; // loaded since the program started
        int firm = 0;        // the company of the rows
    };
    const Page& page(kolv::worktime::RefList list) const { return pages_.at(size_t(list)); }

    QStackedWidget* PnlSpr;
    QPushButton* BitBtnIzhod;

private:
    Page& pageRef(kolv::worktime::RefList list) { return pages_.at(size_t(list)); }
    void buildPage(kolv::worktime::RefList list);
    void showRows(kolv::worktime::RefList list);
    void fillChoiceLists(int firm);
    void exportList(kolv::worktime::RefList list);

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    int firm_ = 0;
    kolv::worktime::RefList current_ = kolv::worktime::RefList::Hired;
    std::array<Page, kolv::worktime::kRefListCount> pages_;
};
