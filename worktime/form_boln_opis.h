#pragma once
#include "export/report_layout.h"
// "Опис и придружително писмо на болнични листове !": the institute's documents of the company
// whose first day lies in a period, their counters by category, the description file
// "POPO2007.txt" and the accompanying letter "POPP2007.txt" written into a chosen folder.
// The list is re-read whenever a period date changes, so a file always holds the period shown.
#include "worktime/sick_files.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class TDMKolvLs;

namespace kolv {
class Messages;
}

class TFormBolnOpisPridrPismo : public QDialog {
    Q_OBJECT
public:
    TFormBolnOpisPridrPismo(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // The company; the four dates set to TODAY and the list loaded.
    void prepare(int firm, const QDate& today);

    // Re-reads the list of the period and fills the payroll month and year fields.
    void load();

    // Asks for the folder of a file; an empty answer (cancel) writes nothing.
    using FolderChooser = std::function<QString(const QString& proposedFile, const QString& folder)>;
    void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

    const QList<kolv::worktime::PopoRow>& rows() const { return rows_; }
    kolv::worktime::SickFileLetter letter() const;

    // "Запис данни - опис", "Запис данни-пр.п-мо": true when the file was written.
    bool writeDescription();
    bool writeLetter();
    // "Придр. писмо": the letter of the listed documents as filled in; true when shown.
    bool printLetter();

    // Shows a printed document (the preview window; tests put their own).
    std::function<void(const kolv::report::PageModel&)> preview;

    QDateEdit* DateOt;
    QDateEdit* DateDo;
    QDateEdit* DateIzpl;
    QDateEdit* DatePodavane;
    QLineEdit* EditVedMM;
    QLineEdit* EditVedGGGG;
    QRadioButton* RdBtnIzplatena;
    QRadioButton* RdBtnNeizplatena;
    QPushButton* BitBtnZarejdane;
    QPushButton* BitBtnZapisOpis;
    QPushButton* BitBtnZapisPismo;
    QPushButton* BitBtnPrPismo;
    QPushButton* BitBtnExcel;
    QPushButton* BitBtnIzhod;
    QTableView* DBGridBoln;
    QList<QLabel*> counters; // the twelve counters, in the letter's order

private:
    QString folderFor(const QString& fileName);
    void showTotals();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    int firm_ = 0;
    QString folder_;
    FolderChooser chooseFolder_;
    QStandardItemModel* model_;
    QList<kolv::worktime::PopoRow> rows_;
};
