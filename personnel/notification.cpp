/*
 * Turns a person's contract and company data into one UVEDOMLENIE_NOI row, and a company's rows
 * into the bytes of the file. buildNotification checks its input in a fixed order (type,
 * termination date, company code length, position and activity texts) and stops at the first
 * refusal with an empty map, so callers test the map for emptiness. utdFileBytes checks every text
 * column against kTexts again before any line reaches RecordFileWriter, because rows can be edited
 * after they were built. Dates enter the row already split into day, month and year texts.
 */
#include "personnel/notification.h"

#include "core/money.h"

#include <QDateTime>

namespace kolv::personnel {

namespace {

// Null or invalid gives an invalid QDate, and a QDate is taken as it is. Anything else goes
// through toDateTime, which gives an invalid date when the value cannot be read as one.
QDate dateValue(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return v.toDateTime().date();
}

// Empty text is stored as SQL null, so an absent part and an absent value look the same in the
// table.
QVariant textOrNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Day, month and year of D as "dd", "MM", "yyyy" into the three columns PREFIX_DD.. (null when
// D is empty).
void putParts(QVariantMap* row, const QString& dd, const QString& mm, const QString& yy, const QDate& d) {
    // The fixed pattern puts day, month and year at offsets 0, 3 and 6, which the three mid calls
    // cut out: day 7 of month 3 gives "07" and "03". An invalid date gives empty text, so all
    // three parts become null.
    const QString text = d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    row->insert(dd, textOrNull(text.mid(0, 2)));
    row->insert(mm, textOrNull(text.mid(3, 2)));
    row->insert(yy, textOrNull(text.mid(6, 4)));
}

// Non-numeric values give nullopt, not the 0 that toInt alone would return.
std::optional<int> intOf(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? std::optional<int>(i) : std::nullopt;
}

QString text(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toString();
}

// A whole number as the file writes it: nothing for an empty value.
Field bareNumber(const QVariant& v) {
    const std::optional<qint64> i = optInteger(v);
    return Field::raw(i ? QString::number(*i) : QString());
}

// The text columns of a line with their titles.
struct TextField {
    const char* column;
    const char* title;
};
// Holds the same 21 columns as notificationTextColumns in the store. A column added to only one
// list is checked on edit but not on file write, or the reverse. The titles name the field in the
// refusal message.
const TextField kTexts[] = {
    {"BULSTAT", "ЕИК"},
    {"EGN", "ЕГН"},
    {"IME", "Име"},
    {"PREZ", "Презиме"},
    {"FAM", "Фамилия"},
    {"OSNOVANIEDOG", "Основание"},
    {"NUM_DOG", "Договор №"},
    {"DATESKL_DD", "Ден на договора"},
    {"DATESKL_MM", "Месец на договора"},
    {"DATESKL_YY", "Година на договора"},
    {"SROKRAB_DD", "Ден на срока"},
    {"SROKRAB_MM", "Месец на срока"},
    {"SROKRAB_YY", "Година на срока"},
    {"DLYGNOST", "Длъжност"},
    {"KOD_NKPD", "Код НКПД"},
    {"DEINOST_NKID_FIRMA", "Икономическа дейност"},
    {"KOD_NKID_FIRMA", "Код НКИД"},
    {"DATE_UVO_DD", "Ден на прекратяване"},
    {"DATE_UVO_MM", "Месец на прекратяване"},
    {"DATE_UVO_YY", "Година на прекратяване"},
    {"FLAG_IZTOCHNIK", "Източник"},
};

} // namespace

// A plain lookup: for example KOD_KT 3 gives "02" and 15 gives "08". A missing value, or any
// number not listed, gives empty text, which buildNotification stores as null.
QString basisCode(std::optional<int> kodKt) {
    if (!kodKt)
        return QString();
    switch (*kodKt) {
    case 1:
        return QStringLiteral("01");
    case 3:
        return QStringLiteral("02");
    case 4:
        return QStringLiteral("03");
    case 5:
        return QStringLiteral("04");
    case 6:
        return QStringLiteral("05");
    case 7:
        return QStringLiteral("06");
    case 15:
        return QStringLiteral("08");
    case 16:
        return QStringLiteral("09");
    case 17:
        return QStringLiteral("10");
    case 18:
        return QStringLiteral("11");
    case 19:
        return QStringLiteral("12");
    case 108:
        return QStringLiteral("13");
    case 110:
        return QStringLiteral("14");
    case 111:
        return QStringLiteral("15");
    default:
        return QString();
    }
}

QVariantMap buildNotification(const NotificationInput& in, QString* error) {
    const QVariantMap& c = in.contract;
    if (in.type < NoticeNewContract || in.type > NoticeTermination) {
        if (error)
            *error = QStringLiteral("Видът на уведомлението е 1, 2 или 3");
        return {};
    }
    const QDate uvoDate = dateValue(c.value(QStringLiteral("UVO_DATE")));
    // Only a termination needs UVO_DATE. For types 1 and 2 an empty date just leaves the three
    // DATE_UVO parts null.
    if (in.type == NoticeTermination && !uvoDate.isValid()) {
        if (error)
            *error = kNoContractForNotice;
        return {};
    }
    // The code is kept whole: a cut code names another employer.
    if (in.bulstat.size() > 13) {
        if (error)
            *error = QStringLiteral("ЕИК на фирмата е по-дълъг от 13 знака: ") + in.bulstat;
        return {};
    }

    // The texts go into the file as they stand: a comma or a quote would shift its fields.
    for (const auto& [label, value] : {std::pair{QStringLiteral("Длъжност"), in.position},
                                       std::pair{QStringLiteral("Икономическа дейност"), in.activity}}) {
        const QString why = fileTextRefusal(value, label);
        if (!why.isEmpty()) {
            if (error)
                *error = why;
            return {};
        }
    }

    // Each key is a column name of UVEDOMLENIE_NOI, and the store splices these keys into its
    // insert. KOD_KOREKCIA and FLAGEGN always start at 0.
    QVariantMap r;
    r.insert(QStringLiteral("NUM_FIRMA"), in.firm);
    r.insert(QStringLiteral("SHIFYR"), c.value(QStringLiteral("SHIFYR")));
    r.insert(QStringLiteral("KOD_KOREKCIA"), 0);
    r.insert(QStringLiteral("TIP_DOKUMENT"), in.type);
    r.insert(QStringLiteral("BULSTAT"), textOrNull(in.bulstat));
    r.insert(QStringLiteral("EGN"), textOrNull(text(c, "EGN")));
    r.insert(QStringLiteral("FLAGEGN"), 0);
    r.insert(QStringLiteral("IME"), textOrNull(text(c, "IME").toUpper()));
    r.insert(QStringLiteral("PREZ"), textOrNull(text(c, "PREZ").toUpper()));
    r.insert(QStringLiteral("FAM"), textOrNull(text(c, "FAM").toUpper()));

    const std::optional<int> kodKt = intOf(c.value(QStringLiteral("KOD_KT")));
    // For a termination with an archived state, the basis and the term end come from the oldest
    // archived contract instead of the current one.
    const bool fromArchive = in.type == NoticeTermination && in.archived;
    r.insert(QStringLiteral("OSNOVANIEDOG"), textOrNull(basisCode(fromArchive ? in.archivedKodKt : kodKt)));

    // An agreement takes its number from DSNUM and its date from DOP_SP_DATE; types 1 and 3 use
    // DOG_NUM and DOG_DATE. A non-numeric number leaves NUM_DOG null.
    if (in.type == NoticeAgreement) {
        const std::optional<int> num = intOf(in.agreementNumber);
        r.insert(QStringLiteral("NUM_DOG"), num ? QVariant(QString::number(*num)) : QVariant());
        putParts(&r, QStringLiteral("DATESKL_DD"), QStringLiteral("DATESKL_MM"), QStringLiteral("DATESKL_YY"),
                 dateValue(c.value(QStringLiteral("DOP_SP_DATE"))));
    } else {
        const std::optional<int> num = intOf(c.value(QStringLiteral("DOG_NUM")));
        r.insert(QStringLiteral("NUM_DOG"), num ? QVariant(QString::number(*num)) : QVariant());
        putParts(&r, QStringLiteral("DATESKL_DD"), QStringLiteral("DATESKL_MM"), QStringLiteral("DATESKL_YY"),
                 dateValue(c.value(QStringLiteral("DOG_DATE"))));
    }

    const QVariant salary = c.value(QStringLiteral("ZAPLATA"));
    const std::optional<int> way = intOf(c.value(QStringLiteral("NUMIZ4RABVR")));
    QVariant zaplata;
    // NUMIZ4RABVR selects how ZAPLATA is read. 1 takes the salary as it stands; 2 multiplies it by
    // the month's norm hours, so 5.50 at 168 hours gives 924.00. Any other value, or 2 without
    // norm hours, leaves ZAPLATA null.
    if (!salary.isNull() && salary.isValid()) {
        if (way == 1)
            zaplata = roundMoney(salary.toDouble());
        else if (way == 2 && in.normHours)
            zaplata = roundMoney(salary.toDouble() * *in.normHours);
    }
    r.insert(QStringLiteral("ZAPLATA"), zaplata);

    // The term end is filled only from the archive for a termination, or from SR_RAB_DATE when the
    // current KOD_KT is 3. Otherwise the SROKRAB parts stay null.
    QDate termEnd;
    if (fromArchive)
        termEnd = in.archivedTermEnd;
    else if (kodKt == 3)
        termEnd = dateValue(c.value(QStringLiteral("SR_RAB_DATE")));
    putParts(&r, QStringLiteral("SROKRAB_DD"), QStringLiteral("SROKRAB_MM"), QStringLiteral("SROKRAB_YY"),
             termEnd);

    r.insert(QStringLiteral("DLYGNOST"), textOrNull(in.position.toUpper()));
    r.insert(QStringLiteral("KOD_NKPD"), textOrNull(in.positionCode));
    r.insert(QStringLiteral("DEINOST_NKID_FIRMA"), textOrNull(in.activity.toUpper()));
    r.insert(QStringLiteral("KOD_NKID_FIRMA"), textOrNull(in.activityCode));
    putParts(&r, QStringLiteral("DATE_UVO_DD"), QStringLiteral("DATE_UVO_MM"), QStringLiteral("DATE_UVO_YY"),
             uvoDate);
    r.insert(QStringLiteral("FLAG_IZTOCHNIK"), QStringLiteral("WTD2003"));
    return r;
}

// Either character refuses the whole text. The message starts with LABEL so the clerk sees which
// field is at fault.
QString fileTextRefusal(const QString& text, const QString& label) {
    if (text.contains(u'"') || text.contains(u','))
        return label + QStringLiteral(": кавички и запетаи не могат да бъдат записани във файла за НАП");
    return QString();
}

// The order of this list is the order of the fields on the line. Names and position are
// upper-cased again because a row may have been edited after it was built; the activity text is
// written as stored.
QList<Field> utdRecord(const QVariantMap& r) {
    auto t = [&r](const char* column) { return r.value(QString::fromLatin1(column)).toString(); };
    auto upper = [&t](const char* column) { return t(column).toUpper(); };
    return {
        bareNumber(r.value(QStringLiteral("KOD_KOREKCIA"))),
        bareNumber(r.value(QStringLiteral("TIP_DOKUMENT"))),
        Field::text(t("BULSTAT")),
        Field::text(t("EGN")),
        bareNumber(r.value(QStringLiteral("FLAGEGN"))),
        Field::text(upper("IME")),
        Field::text(upper("PREZ")),
        Field::text(upper("FAM")),
        Field::raw(t("OSNOVANIEDOG")),
        Field::text(t("NUM_DOG")),
        Field::raw(t("DATESKL_DD")),
        Field::raw(t("DATESKL_MM")),
        Field::raw(t("DATESKL_YY")),
        Field::amount2(optDouble(r.value(QStringLiteral("ZAPLATA")))),
        Field::raw(t("SROKRAB_DD")),
        Field::raw(t("SROKRAB_MM")),
        Field::raw(t("SROKRAB_YY")),
        Field::text(upper("DLYGNOST")),
        Field::text(t("KOD_NKPD")),
        Field::text(t("DEINOST_NKID_FIRMA")),
        Field::text(t("KOD_NKID_FIRMA")),
        Field::raw(t("DATE_UVO_DD")),
        Field::raw(t("DATE_UVO_MM")),
        Field::raw(t("DATE_UVO_YY")),
        Field::text(t("FLAG_IZTOCHNIK")),
    };
}

QByteArray utdFileBytes(const QList<QVariantMap>& rows, QString* error) {
    // ERR refers to a local when the caller passes no error, so later steps can always write to
    // it. It is cleared first, so a non-empty result means a refusal.
    QString ignored;
    QString& err = error ? *error : ignored;
    err.clear();
    if (rows.isEmpty()) {
        err = kNoNotificationsToWrite;
        return QByteArray();
    }
    RecordFileWriter::Options options;
    options.endOfFileMark = true;
    RecordFileWriter writer(options);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantMap& r = rows.at(i);
        // A comma or a quote inside a value would shift every later field of the line.
        for (const TextField& q : kTexts) {
            const QString why = fileTextRefusal(r.value(QString::fromLatin1(q.column)).toString(),
                                                QString::fromUtf8(q.title));
            if (!why.isEmpty()) {
                err = QStringLiteral("Файлът не е записан. Ред %1 (%2 %3): ")
                          .arg(i + 1)
                          .arg(r.value(QStringLiteral("IME")).toString(),
                               r.value(QStringLiteral("FAM")).toString()) +
                      why;
                return QByteArray();
            }
        }
        writer.addRecord(utdRecord(r));
    }
    // The writer can also report a failure through ERR, which is why writeNotificationFile tests
    // the error text and not the byte count.
    return writer.bytes(&err);
}

} // namespace kolv::personnel
