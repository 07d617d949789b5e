/*
 * Dialog that edits one period of a fund's contribution rates. buildUi creates the date boxes and
 * the rate boxes once. prepare fills them for add or change mode and records the mode, fund and
 * period key. save reads the boxes back, stores the period through storeRatePeriod and closes with
 * accept. prepare must run before each opening, since save relies on what it sets.
 */
#include "payroll/form_osig_proc_add_upd.h"

#include "core/dates.h"
#include "core/messages.h"
#include "ui/dm_kolv_ls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using kolv::payroll::RatePeriod;

namespace {

const char16_t kMissingDates[] = u"Задължитело задаване на период от дата - до дата !";

// A rate as the clerk typed it: "," counts as "."; empty or not a number is no rate.
std::optional<double> readRate(const QLineEdit* edit) {
    QString text = edit->text().trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

TFormOsigProcAddUpd::TFormOsigProcAddUpd(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormOsigProcAddUpd"));
    setWindowTitle(QStringLiteral("Осигуровки - %"));
    setModal(true);
    buildUi();
}

void TFormOsigProcAddUpd::buildUi() {
    auto* root = new QVBoxLayout(this);
    LbCaption = new QLabel(QStringLiteral("Проценти осигуровки !"), this);
    LbCaption->setObjectName(QStringLiteral("LbCaption"));
    QFont bold = LbCaption->font();
    bold.setBold(true);
    LbCaption->setFont(bold);
    root->addWidget(LbCaption);

    auto* dates = new QHBoxLayout;
    // Each date box is a plain line edit of at most 10 characters; its text is parsed only in
    // save, so any input is accepted while typing.
    auto addDate = [&](const char* name, const QString& caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(QStringLiteral("дд.мм.гггг"));
        edit->setMaxLength(10);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        dates->addWidget(label);
        dates->addWidget(edit);
        return edit;
    };
    DBEditDataOt = addDate("DBEditDataOt", QStringLiteral("От дата"));
    DBEditDataDo = addDate("DBEditDataDo", QStringLiteral("До дата"));
    root->addLayout(dates);

    // Rates: up to three digits before the point and six after it.
    auto* validator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^\\d{0,3}([.,]\\d{0,6})?$")), this);
    // Box g*4+i takes column g*4+i of rateColumns, so rateEdits_ ends up in that column order,
    // which prepare and save index by position.
    const QStringList captions = {QStringLiteral("III кат. Раб."), QStringLiteral("II кат. Раб."),
                                  QStringLiteral("III кат. Лице"), QStringLiteral("II кат. Лице")};
    const QStringList groups = {QStringLiteral("За родените преди 01.01.1960 г."),
                                QStringLiteral("За родените след 31.12.1959 г.")};
    auto* groupsRow = new QHBoxLayout;
    for (int g = 0; g < 2; ++g) {
        auto* box = new QGroupBox(groups.at(g), this);
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 4; ++i) {
            const QString column = kolv::payroll::rateColumns().at(g * 4 + i);
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QStringLiteral("DBEdit") + column);
            // One validator serves all rate boxes; it allows empty text and a bare separator, both
            // of which readRate turns into no rate.
            edit->setValidator(validator);
            auto* label = new QLabel(captions.at(i), box);
            label->setBuddy(edit);
            grid->addWidget(label, i, 0);
            grid->addWidget(edit, i, 1);
            rateEdits_.append(edit);
        }
        groupsRow->addWidget(box);
    }
    root->addLayout(groupsRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtnZapis = new QPushButton(QStringLiteral("Запис"), this);
    BitBtnZapis->setObjectName(QStringLiteral("BitBtnZapis"));
    BitBtnIzhod = new QPushButton(QStringLiteral("Изход"), this);
    BitBtnIzhod->setObjectName(QStringLiteral("BitBtnIzhod"));
    // Enter is handled by the boxes themselves: no button may take it as a default.
    for (QPushButton* b : {BitBtnZapis, BitBtnIzhod}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    // Enter in either date box or any rate box saves, just like the button; a failed save leaves
    // the dialog open.
    connect(BitBtnZapis, &QPushButton::clicked, this, [this] { save(); });
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* edit : QList<QLineEdit*>{DBEditDataOt, DBEditDataDo} + rateEdits_)
        connect(edit, &QLineEdit::returnPressed, this, [this] { save(); });
}

void TFormOsigProcAddUpd::prepare(Mode mode, int nfond, const QString& imeFond, const RatePeriod& period) {
    mode_ = mode;
    nfond_ = nfond;
    // Only change mode carries the existing period's key; add mode sends 0.
    autonum_ = mode == Change ? period.autonum : 0;
    // Cleared so a caller reading storedAutonum after a cancelled opening sees 0, not the key of
    // an earlier save.
    storedAutonum_ = 0;
    QPalette pal = LbCaption->palette();
    if (mode == Change) {
        LbCaption->setText(QStringLiteral("Промяна на  %  към - ") + imeFond);
        pal.setColor(QPalette::WindowText, QColor(Qt::darkRed));
        DBEditDataOt->setText(kolv::formatDate(period.dataOt));
        DBEditDataDo->setText(kolv::formatDate(period.dataDo));
        for (int i = 0; i < kolv::payroll::kRateCount; ++i) {
            const std::optional<double>& r = period.rates[size_t(i)];
            // The 'g' format with 15 significant digits shows a stored rate such as 12.8 without
            // trailing zeros; an absent rate leaves the box empty.
            rateEdits_.at(i)->setText(r ? QString::number(*r, 'g', 15) : QString());
        }
    } else {
        LbCaption->setText(QStringLiteral("Добавяне на нови  %  към - ") + imeFond);
        pal.setColor(QPalette::WindowText, QColor(Qt::darkGreen));
        DBEditDataOt->clear();
        DBEditDataDo->setText(QStringLiteral("31.12.2030"));
        for (QLineEdit* edit : std::as_const(rateEdits_))
            edit->clear();
    }
    LbCaption->setPalette(pal);
    // Focus starts on the first date box so typing begins at the top.
    DBEditDataOt->setFocus();
}

bool TFormOsigProcAddUpd::save() {
    // A text that is no date cannot be stored either: it counts as missing.
    const QDate from = kolv::parseDate(DBEditDataOt->text().trimmed());
    const QDate to = kolv::parseDate(DBEditDataDo->text().trimmed());
    // A null date from either box stops the save before anything is stored, and the dialog stays
    // open.
    if (from.isNull() || to.isNull()) {
        messages_->warn(QString::fromUtf16(kMissingDates));
        return false;
    }
    RatePeriod period;
    period.autonum = autonum_;
    period.nfond = nfond_;
    period.dataOt = from;
    period.dataDo = to;
    for (int i = 0; i < kolv::payroll::kRateCount; ++i)
        period.rates[size_t(i)] = readRate(rateEdits_.at(i));
    QString error;
    int stored = 0;
    // The dialog's mode picks the store mode; on success, stored receives the period's key.
    if (!kolv::payroll::storeRatePeriod(
            dm_->db(), mode_ == Add ? kolv::payroll::StoreMode::Add : kolv::payroll::StoreMode::Change,
            period, &stored, &error)) {
        messages_->error(error);
        return false;
    }
    storedAutonum_ = stored;
    // accept ends the dialog with Accepted, which the page takes as the cue to reload.
    accept();
    return true;
}
