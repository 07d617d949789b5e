#pragma once
// The nomenclature window: every code table in its grid (a company's tables with the current
// company's rows), the companies with their window and printout, the institute's norms and the
// tax tables, the calendar (GODMES, NAC_PRAZNIK), the schedules and the contribution rates.
#include "export/report_layout.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class CodeTableModel;
class DbGridNavigator;
class DbTableModel;
class TFormAddUpdFirma;
class QDate;
class QLabel;
class QPushButton;
class QSqlError;
class TDMKolvLs;
class TFrameOsigProc;
class TGrafikPage;

namespace kolv {
class Messages;
}

namespace kolv::app::nomenkl {
class GodMesModel;
class NacPraznikModel;
} // namespace kolv::app::nomenkl

class TFormNomenkl : public QDialog {
    Q_OBJECT
public:
    TFormNomenkl(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);
    ~TFormNomenkl() override;

    // (Re)opens every table of the window for company FIRM (the first company when 0) and makes
    // GGGGMM the current month (today's month when empty, the last month when it has no row).
    // The constructor opens them when the data module is connected.
    bool openTables(const QString& ggggmm = {}, int firm = 0);

    // The company whose rows the company's tables show.
    int firm() const { return firm_; }

    // GGGGMM of the current month row (empty when there is none).
    QString currentMonth() const;

    // The working date of the main window: LbDate and the rates page show it.
    void setWorkingDate(const QDate& date);
    TFrameOsigProc* frameOsigProc() const { return FrameOsigProc; }

    // Shows a printed document: the preview window by default; tests put their own here.
    using Previewer = std::function<void(const kolv::report::PageModel&)>;
    void setPreviewer(Previewer previewer) { preview_ = std::move(previewer); }

    // Runs the company window modally: exec() by default; tests fill and close it themselves.
    using DialogRunner = std::function<int(QDialog*)>;
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
    TFormAddUpdFirma* formAddUpdFirma() const { return formAddUpdFirma_; }

    // Closing posts a pending edit of the company row.
    void done(int result) override;

signals:
    // The marked days of the month were written or re-read: Form 76 grids recolour it.
    void calendarChanged(const QString& ggggmm);
    // A marked day was pushed into the month's schedules and Form 76 sheets.
    void form76Changed(const QString& ggggmm);
    // A period of contribution rates was stored.
    void ratesChanged();
    // A company was added, changed or deleted.
    void companiesChanged();

private:
    struct CodeGrid {
        QString table;
        bool sortable = false;
        DbGridNavigator* nav = nullptr;
        CodeTableModel* model = nullptr;
    };

    void buildUi();
    QWidget* codePage(const QString& table, bool sortable);
    QWidget* plainPage(const char* table, DbGridNavigator** nav);
    QWidget* companyPage();
    void openCodeGrids();
    void openCompanies();
    void companiesApplied();
    void selectCompany(int firm);
    void BitBtnFirmiClick();
    void BitBtnNovaFirmaClick();
    void BitBtnKorFirmaClick();
    void BitBtnDelFirmaClick();
    void godMesRowChanged();
    void nacPraznikRefused(const QSqlError& error);
    void BitBtnUpdateF76Click();
    void BitBtnNormaVrClick();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    kolv::app::nomenkl::GodMesModel* SmpGodMes = nullptr;
    kolv::app::nomenkl::NacPraznikModel* SmpNacPraznik = nullptr;
    DbGridNavigator* DBNavGodMes = nullptr;
    DbGridNavigator* DBNavNacPraznik = nullptr;
    QPushButton* BitBtnUpdateF76 = nullptr;
    QPushButton* BitBtnNormaVr = nullptr;
    QLabel* LbDate = nullptr;
    TFrameOsigProc* FrameOsigProc = nullptr;
    TGrafikPage* TabShGrafici = nullptr;
    QList<CodeGrid> codeGrids_;
    CodeTableModel* SmpFirmi = nullptr;
    CodeTableModel* SmpMinPrag = nullptr;
    DbTableModel* SmpNormiNoi = nullptr;
    DbTableModel* SmpNormiDod = nullptr;
    DbTableModel* SmpDanykGod = nullptr;
    DbTableModel* SmpDanykMes = nullptr;
    DbGridNavigator* DBNavFirmi = nullptr;
    DbGridNavigator* DBNavMinPrag = nullptr;
    DbGridNavigator* DBNavNormiNoi = nullptr;
    DbGridNavigator* DBNavNormiDod = nullptr;
    DbGridNavigator* DBNavDanykGod = nullptr;
    DbGridNavigator* DBNavDanykMes = nullptr;
    TFormAddUpdFirma* formAddUpdFirma_ = nullptr;
    int firm_ = 0;
    Previewer preview_;
    DialogRunner runDialog_;
};
