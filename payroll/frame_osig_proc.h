#pragma once
// The page "Осигуровки " of the nomenclature window: the funds with their rates valid on the
// working date, the periods of the selected fund, and the buttons that open "Осигуровки - %".
#include "payroll/rates_store.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMKolvLs;
class TFormOsigProcAddUpd;

namespace kolv {
class Messages;
}

class TFrameOsigProc : public QWidget {
    Q_OBJECT
public:
    TFrameOsigProc(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // The working date: caption "Към:" and the rates shown. Re-reads the funds when connected.
    void setDate(const QDate& date);
    QDate date() const { return date_; }

    // Re-reads the funds (staying on the current one) and the current fund's periods.
    bool reload();

    // NFOND of the current fund, 0 for none; the periods shown for it.
    int currentFund() const;
    const QList<kolv::payroll::FundRates>& funds() const { return funds_; }
    const QList<kolv::payroll::RatePeriod>& history() const { return history_; }
    int currentPeriodRow() const;
    void setCurrentFundRow(int row);

    // Runs the add/change window; modal by default, tests put their own here.
    using WindowRunner = std::function<int(TFormOsigProcAddUpd*)>;
    void setWindowRunner(WindowRunner runner) { runWindow_ = std::move(runner); }

    void BitBtnNoviProcClick();
    void BitBtnPromProcClick();

signals:
    // A period was stored: the rates of the working date may have changed.
    void ratesChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void fundChanged();
    void openWindow(int mode);

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    QDate date_;
    bool loaded_ = false;
    bool filling_ = false; // the fund list is being refilled
    bool historyOpen_ = false;
    QList<kolv::payroll::FundRates> funds_;
    QList<kolv::payroll::RatePeriod> history_;
    TFormOsigProcAddUpd* form_ = nullptr;
    WindowRunner runWindow_;

    QLabel* LbKymData = nullptr;
    QStandardItemModel* fundModel_ = nullptr;
    QStandardItemModel* historyModel_ = nullptr;
    QTableView* DBGridOsigProc = nullptr;
    QTableView* DBGridOsigProcHistory = nullptr;
    QPushButton* BitBtnNoviProc = nullptr;
    QPushButton* BitBtnPromProc = nullptr;
};
