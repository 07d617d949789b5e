/*
 * Edits the UVEDOMLENIE_NOI rows of one company in a grid and writes them out as a file. open()
 * builds the model once for each connection and then calls reload(), which filters on the company,
 * refreshes the grid and recounts the rows by correction kind. Grid events keep the counts
 * current: an applied edit recounts, and a refused one shows the database error and reloads.
 * writeFile() first posts pending edits, then asks for a folder through chooseFolder_ and lets
 * writeNotificationFile write the file. The model refuses bad text while it is typed, so the file
 * writer never meets it.
 */
#include "personnel/form_uvedomlenie_noi.h"

#include "core/messages.h"
#include "personnel/notification.h"
#include "personnel/notification_store.h"
#include "ui/db_grid.h"
#include "ui/print_action.h"
#include "ui/window_fit.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grid's model: a text bound for the file with a double quote or a comma is refused as it
// is typed, before it can reach the database.
class UvedModel : public DbTableModel {
public:
    UvedModel(QObject* parent, const QSqlDatabase& db, kolv::Messages* messages)
        : DbTableModel(parent, db), messages_(messages) {}

    // Only edits of the columns in notificationTextColumns are checked. The column header is the
    // label in the refusal message, and returning false leaves the cell as it was. Every other
    // role or column goes straight to the base model.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role == Qt::EditRole && index.isValid()) {
            const QString column = record().fieldName(index.column());
            if (kolv::personnel::notificationTextColumns().contains(column)) {
                const QString why = kolv::personnel::fileTextRefusal(
                    value.toString(), headerData(index.column(), Qt::Horizontal).toString());
                if (!why.isEmpty()) {
                    messages_->warn(why);
                    return false;
                }
            }
        }
        return DbTableModel::setData(index, value, role);
    }

private:
    kolv::Messages* messages_;
};

// Pairs of a database column and its header. A column not listed here keeps its field name as the
// header.
const std::pair<const char*, const char16_t*> kColumns[] = {
    {"AUTONUM", u"№"},
    {"KOD_KOREKCIA", u"Корекция"},
    {"TIP_DOKUMENT", u"Вид док."},
    {"BULSTAT", u"ЕИК"},
    {"EGN", u"ЕГН"},
    {"FLAGEGN", u"ЕГН/ЛНЧ"},
    {"IME", u"Име"},
    {"PREZ", u"Презиме"},
    {"FAM", u"Фамилия"},
    {"OSNOVANIEDOG", u"Основание"},
    {"NUM_DOG", u"Договор №"},
    {"DATESKL_DD", u"Ден"},
    {"DATESKL_MM", u"Месец"},
    {"DATESKL_YY", u"Година"},
    {"ZAPLATA", u"Заплата"},
    {"SROKRAB_DD", u"Срок ден"},
    {"SROKRAB_MM", u"Срок месец"},
    {"SROKRAB_YY", u"Срок година"},
    {"DLYGNOST", u"Длъжност"},
    {"KOD_NKPD", u"Код НКПД"},
    {"DEINOST_NKID_FIRMA", u"Икономическа дейност"},
    {"KOD_NKID_FIRMA", u"Код НКИД"},
    {"DATE_UVO_DD", u"Прекр. ден"},
    {"DATE_UVO_MM", u"Прекр. месец"},
    {"DATE_UVO_YY", u"Прекр. година"},
    {"FLAG_IZTOCHNIK", u"Източник"},
};

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The label is at least 50 pixels wide, whatever count it shows.
QLabel* counter(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(50);
    return l;
}

} // namespace

TFormUvedomlenieNOI::TFormUvedomlenieNOI(kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setObjectName(QStringLiteral("FormUvedomlenieNOI"));
    setWindowTitle(QStringLiteral("Уведомление по чл.62, ал.4 от Кодекса на труда !"));
    // The save dialog proposes the file name inside the folder, but only the directory of the
    // chosen file is kept; the file name comes from writeNotificationFile. Cancelling gives an
    // empty result.
    chooseFolder_ = [this](const QString& proposed, const QString& folder) {
        const QString file =
            QFileDialog::getSaveFileName(this, QStringLiteral("Запис"), QDir(folder).filePath(proposed));
        return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
    };
    auto* layout = new QVBoxLayout(this);
    DBGridUvedNOI = new DbGridNavigator(this);
    DBGridUvedNOI->setObjectName(QStringLiteral("DBGridUvedNOI"));
    DBGridUvedNOI->view()->setObjectName(QStringLiteral("DBGridUvedNOIView"));
    DBGridUvedNOI->setMessages(messages_);
    layout->addWidget(DBGridUvedNOI, 1);

    auto* counts = new QHBoxLayout;
    LbBroiZapisi = counter("LbBroiZapisi", this);
    LbKorekc0 = counter("LbKorekc0", this);
    LbKorekc1 = counter("LbKorekc1", this);
    LbKorekc2 = counter("LbKorekc2", this);
    const std::pair<QString, QLabel*> titled[] = {{QStringLiteral("Брой записи -"), LbBroiZapisi},
                                                  {QStringLiteral("Редовни -"), LbKorekc0},
                                                  {QStringLiteral("Корекции -"), LbKorekc1},
                                                  {QStringLiteral("Заличени -"), LbKorekc2}};
    for (const auto& [title, label] : titled) {
        counts->addWidget(new QLabel(title, this));
        counts->addWidget(label);
    }
    counts->addStretch(1);
    layout->addLayout(counts);

    auto* buttons = new QHBoxLayout;
    BitBtnZapis = button("BitBtnZapis", QStringLiteral("Запис данни"), this);
    BitBtnPrPismo = button("BitBtnPrPismo", QStringLiteral("Придр.писмо"), this);
    BitBtnIzhod = button("BitBtnIzhod", QStringLiteral("Изход"), this);
    buttons->addWidget(BitBtnZapis);
    buttons->addWidget(BitBtnPrPismo);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnIzhod);
    layout->addLayout(buttons);
    // The lambda keeps clicked's bool from being passed as writeFile's path argument.
    connect(BitBtnZapis, &QPushButton::clicked, this, [this] { writeFile(); });
    connect(BitBtnPrPismo, &QPushButton::clicked, this, &TFormUvedomlenieNOI::printLetter);
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::close);
    connect(DBGridUvedNOI, &DbGridNavigator::applied, this, &TFormUvedomlenieNOI::showCounts);
    // The reload replaces the refused edits with what the database holds.
    connect(DBGridUvedNOI, &DbGridNavigator::refused, this, [this](const QSqlError& e) {
        messages_->error(e.text());
        reload();
    });
}

void TFormUvedomlenieNOI::open(QSqlDatabase db, int firm) {
    // The model is rebuilt only on the first call or for another connection name. Reopening on the
    // same connection keeps the model and changes only the company filter.
    if (!model_ || db_.connectionName() != db.connectionName()) {
        db_ = db;
        delete model_;
        model_ = new UvedModel(this, db_, messages_);
        model_->setTable(QStringLiteral("UVEDOMLENIE_NOI"));
        model_->setSort(model_->fieldIndex(QStringLiteral("AUTONUM")), Qt::AscendingOrder);
        for (const auto& [column, title] : kColumns)
            model_->setHeaderData(model_->fieldIndex(QString::fromLatin1(column)), Qt::Horizontal,
                                  QString::fromUtf16(title));
        // A row added by hand belongs to the company, as regular data of an identification number.
        connect(model_, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord& r) {
            r.setValue(QStringLiteral("NUM_FIRMA"), firm_);
            r.setValue(QStringLiteral("KOD_KOREKCIA"), 0);
            r.setValue(QStringLiteral("FLAGEGN"), 0);
            r.setValue(QStringLiteral("FLAG_IZTOCHNIK"), QStringLiteral("WTD2003"));
        });
        DBGridUvedNOI->setModel(model_);
        // NUM_FIRMA is hidden because the filter and primeInsert already fix it.
        for (int c = 0; c < model_->columnCount(); ++c) {
            const QString name = model_->record().fieldName(c);
            DBGridUvedNOI->view()->setColumnHidden(c, name == u"NUM_FIRMA" || name == u"SHIFYR");
        }
    }
    firm_ = firm;
    kolv::ui::resizeToScreen(this, QSize(1300, 640));
    reload();
}

void TFormUvedomlenieNOI::reload() {
    if (!model_)
        return;
    model_->setBoundFilter(QStringLiteral("NUM_FIRMA = :NUM_FIRMA"), {{QStringLiteral("NUM_FIRMA"), firm_}});
    DBGridUvedNOI->reload();
    // Column widths are fitted after the rows are loaded, so they match the data.
    DBGridUvedNOI->view()->resizeColumnsToContents();
    showCounts();
}

void TFormUvedomlenieNOI::showCounts() {
    QVariantMap counts;
    QString error;
    // With a closed connection or a failed count, counts stays empty and every label shows empty
    // text.
    if (db_.isOpen() && !kolv::personnel::loadNotificationCounts(db_, firm_, &counts, &error))
        messages_->error(error);
    LbBroiZapisi->setText(counts.value(QStringLiteral("BROIZAPISI")).toString());
    LbKorekc0->setText(counts.value(QStringLiteral("KODKOREKC_0")).toString());
    LbKorekc1->setText(counts.value(QStringLiteral("KODKOREKC_1")).toString());
    LbKorekc2->setText(counts.value(QStringLiteral("KODKOREKC_2")).toString());
}

bool TFormUvedomlenieNOI::writeFile(QString* path) {
    // Pending edits are posted first so the file includes them; if posting fails, nothing is
    // written.
    if (DBGridUvedNOI->hasPendingChanges() && !DBGridUvedNOI->post())
        return false;
    // rowCount is the company's filtered rows. With none, a warning is shown and no folder is
    // asked for.
    if (!model_ || model_->rowCount() == 0) {
        messages_->warn(kolv::personnel::kNoNotificationsToWrite);
        return false;
    }
    const QString folder =
        chooseFolder_(kolv::personnel::kUtdFileName, folder_.isEmpty() ? QDir::currentPath() : folder_);
    if (folder.isEmpty())
        return false;
    // The folder is remembered before writing, so it is proposed again even when the write fails.
    folder_ = folder;
    QString error, written;
    if (!kolv::personnel::writeNotificationFile(db_, firm_, folder, &written, &error)) {
        messages_->error(error);
        return false;
    }
    if (path)
        *path = written;
    return true;
}

void TFormUvedomlenieNOI::printLetter() {
    kolv::report::PrintParams params;
    // Only the company is set in the print parameters.
    params.firm = firm_;
    kolv::report::printThroughPreview(QStringLiteral("RvPrPismoNAP"), db_, params, preview, messages_);
}
