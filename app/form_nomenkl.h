#pragma once
// The nomenclature window. So far it holds the calendar: the months with their norms and lock
// (GODMES) and the marked days of the current month (NAC_PRAZNIK).
#include "export/report_layout.h"

#include <QDialog>
#include <QString>

#include <functional>

class DbGridNavigator;
class QDate;
class QLabel;
class QPushButton;
class QSqlError;
class QTableView;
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

    // (Re)opens the calendar tables and makes GGGGMM the current month (today's month when
    // empty, the last month when it has no row). The constructor opens them when the data
    // module is connected.
    bool openTables(const QString& ggggmm = {});

    // GGGGMM of the current month row (empty when there is none).
    QString currentMonth() const;

    // The working date of the main window: LbDate and the rates page show it.
    void setWorkingDate(const QDate& date);
    TFrameOsigProc* frameOsigProc() const { return FrameOsigProc; }

    // Shows a printed document: the preview window by default; tests put their own here.
    using Previewer = std::function<void(const kolv::report::PageModel&)>;
    void setPreviewer(Previewer previewer) { preview_ = std::move(previewer); }

signals:
    // The marked days of the month were written or re-read: Form 76 grids recolour it.
    void calendarChanged(const QString& ggggmm);
    // A marked day was pushed into the month's schedules and Form 76 sheets.
    void form76Changed(const QString& ggggmm);
    // A period of contribution rates was stored.
    void ratesChanged();

private:
    void buildUi();
    void BitBtnFirmiClick();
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
    QTableView* DBGridFirmi = nullptr;
    Previewer preview_;
};
