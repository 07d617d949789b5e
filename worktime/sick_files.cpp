/*
 * Builds two comma-separated Cp1251 record files for sick-leave documents. One holds a record per
 * document row; the other holds a single summary record with the company's boss and submitter
 * data, the payroll letter and the totals per category. popoRecord and poppRecord lay the values
 * out as Field lists in a fixed positional order. fileBytes encodes them through one
 * RecordFileWriter, and writeInto writes the bytes atomically into the chosen folder. The public
 * write functions touch no file when there are no rows, when the letter fails its digit check, or
 * when the writer returns no bytes.
 */
#include "worktime/sick_files.h"

#include "core/atomic_file.h"

#include <QDir>

namespace kolv::worktime {

namespace {

// Appended as the last field of the records of both files.
const QString kSourceId = QStringLiteral("900000017");

// The two date columns that popoRecord spreads over the padded date positions.
const QString kFirstDay = QStringLiteral("DOK_DATA_OT_12_13_14");
const QString kLastDay = QStringLiteral("DOK_DATA_DO_15_16_17");

// The column names of line I (1-8) of the table of days: month text, first day, last day, days,
// hours, working hours.
QStringList dayLineColumns(int i) {
    const int b = 48 + 7 * (i - 1);
    return {QStringLiteral("GGGGMM_%1_T4_%2_%3").arg(i).arg(b).arg(b + 1),
            QStringLiteral("DEN_OT_%1_%2").arg(i).arg(b + 2),
            QStringLiteral("DEN_DO_%1_%2").arg(i).arg(b + 3),
            QStringLiteral("DOK_DNI_%1_%2").arg(i).arg(b + 4),
            QStringLiteral("DOK_CHAS_%1_%2").arg(i).arg(b + 5),
            QStringLiteral("RABVRCHAS_%1_%2").arg(i).arg(b + 6)};
}

// Capitals by a single-character mapping, as a code page maps its letters.
QString capitals(const QString& s) {
    // Upper-cases character by character, so the length never changes. QString::toUpper can
    // lengthen some letters.
    QString out = s;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

// A stored whole number as plain decimal; empty for null.
QString number(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QString();
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // A value that does not convert to a whole number becomes empty, not 0.
    return ok ? QString::number(n) : QString();
}

// The shortest plain text of a number: "412.5", "300"; empty for null.
QString plainNumber(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QString();
    // The shortest form that reads back as the same double, with no exponent: 412.5 gives "412.5"
    // and 300.0 gives "300".
    return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
}

// An invalid date still yields three parts, so the record keeps its field count.
QStringList paddedParts(const QDate& d) {
    if (!d.isValid())
        return {QString(), QString(), QString()};
    return {QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'))};
}

QStringList wholeParts(const QDate& d) {
    if (!d.isValid())
        return {QString(), QString(), QString()};
    // No padding: day 5 gives "5", not "05".
    return {QString::number(d.day()), QString::number(d.month()), QString::number(d.year())};
}

// A year-and-month text "GGGGMM": its month and year as whole numbers, empty when not a month.
QStringList monthParts(const QString& ggggmm) {
    bool okY = false, okM = false;
    const int y = ggggmm.left(4).toInt(&okY);
    const int m = ggggmm.mid(4, 2).toInt(&okM);
    // The size is checked after parsing, so a key of any other length, or one with non-digits,
    // gives two empty parts. A month "07" becomes "7".
    if (ggggmm.size() != 6 || !okY || !okM)
        return {QString(), QString()};
    return {QString::number(m), QString::number(y)};
}

QDate dateValue(const PopoRow& row, const QString& name) {
    const QVariant v = row.value(name);
    // A date-time value is cut to its date. Any other value goes through toDate, and null gives an
    // invalid date, hence empty parts.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

Field bare(const QString& s) {
    return Field::raw(s);
}

QByteArray fileBytes(const QList<QList<Field>>& records, QString* error) {
    // Every record goes through one writer: comma separator, Cp1251.
    RecordFileWriter writer({QStringLiteral(","), Codepage::Cp1251, true});
    for (const QList<Field>& r : records)
        writer.addRecord(r);
    return writer.bytes(error);
}

bool writeInto(const QString& folder, const QString& name, const QByteArray& bytes, QString* error,
               QString* path) {
    // The path is reported before writing, so the caller knows the target even when the write
    // fails.
    const QString target = QDir(folder).filePath(name);
    if (path)
        *path = target;
    return writeFileAtomically(target, bytes, error);
}

} // namespace

QList<SickCategoryTotal> sickFileTotals(const QList<PopoRow>& rows) {
    QList<SickCategoryTotal> totals;
    // Totals follow the order of kSickCategories. A row counts when its DOK_VID_9_k is not null.
    // The attachments stay an empty optional until some row has a value, which keeps "none given"
    // apart from 0.
    for (int k : kSickCategories) {
        SickCategoryTotal t;
        t.category = k;
        const QString kind = QStringLiteral("DOK_VID_9_%1").arg(k);
        const QString attached = QStringLiteral("PRILOG_DOK_BROI_18_%1").arg(k);
        for (const PopoRow& r : rows) {
            if (!r.value(kind).isNull())
                ++t.count;
            const QVariant a = r.value(attached);
            if (!a.isNull() && a.isValid())
                t.attachments = t.attachments.value_or(0) + a.toLongLong();
        }
        totals.append(t);
    }
    return totals;
}

QVariantMap sickFileTotalsMap(const QList<SickCategoryTotal>& totals) {
    QVariantMap m;
    for (const SickCategoryTotal& t : totals) {
        m.insert(QStringLiteral("SumDokVid_9_%1").arg(t.category), t.count);
        // A category without attachments maps to a null value rather than 0.
        m.insert(QStringLiteral("SumPrilogDokBroi_18_%1").arg(t.category),
                 t.attachments ? QVariant(*t.attachments) : QVariant());
    }
    return m;
}

void proposeLetterMonth(const QDate& from, SickFileLetter* letter) {
    // Two-digit month and plain year of FROM, both empty when FROM is invalid.
    letter->vedMonth =
        from.isValid() ? QStringLiteral("%1").arg(from.month(), 2, 10, QLatin1Char('0')) : QString();
    letter->vedYear = from.isValid() ? QString::number(from.year()) : QString();
}

bool checkSickFileLetter(const SickFileLetter& letter, QString* error) {
    auto digits = [](const QString& s) {
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    // An empty month or year passes, because the loop has nothing to reject. Only ASCII digits are
    // accepted.
    if (digits(letter.vedMonth) && digits(letter.vedYear))
        return true;
    if (error)
        *error = QStringLiteral("Месецът и годината на ведомостта трябва да са само цифри ?!");
    return false;
}

QList<Field> popoRecord(const PopoRow& row, const SickFileCompany& company) {
    // Column names made once: the record is built for every row of a long list.
    struct Names {
        QString vid = QStringLiteral("DOK_VID_9");
        QList<QStringList> lines;
        Names() {
            for (int i = 1; i <= 8; ++i)
                lines.append(dayLineColumns(i));
        }
    };
    static const Names names;
    const QVariant kind = row.value(names.vid);
    // A null kind is not a certificate. Only a kind whose value is 0 is.
    const bool certificate = !kind.isNull() && kind.toInt() == 0;
    const Field zero = bare(QStringLiteral("0"));
    const Field empty = bare(QString());

    QList<Field> f;
    // Only a capacity hint: the record's length comes from the appends below.
    f.reserve(116);
    auto text = [&row](const char* c) { return Field::text(row.value(QLatin1String(c)).toString()); };
    auto num = [&row](const char* c) { return bare(number(row.value(QLatin1String(c)))); };
    // Positions 12-17: two, two and four characters of a certificate's dates, "0" otherwise.
    auto padded = [&](const QString& name) {
        for (const QString& p : paddedParts(dateValue(row, name)))
            f.append(certificate ? bare(p) : zero);
    };
    // The other dates: whole numbers of a certificate, empty otherwise.
    auto whole = [&](const char* c) {
        if (!certificate) {
            f << empty << empty << empty;
            return;
        }
        for (const QString& p : wholeParts(dateValue(row, QLatin1String(c))))
            f.append(bare(p));
    };
    f << Field::text(company.bulstat) << zero << Field::text(QString()) << text("EGN_LNCH_4")
      << num("FLAG_EGN_LNCH_5");
    for (const char* c : {"IME_6", "PREZ_7", "FAM_8"})
        f << Field::text(capitals(row.value(QLatin1String(c)).toString()));
    f << bare(number(kind)) << text("DOK_PRILOGENIE_DANE_10") << text("NUM_BOLN_LIST_11");
    padded(kFirstDay);
    padded(kLastDay);
    f << num("PRILOG_DOK_BROI_18") << text("PRILOG_DOK_KODOVE_19") << num("DEKL_BANK_SM_DANE_20")
      << text("BANKA_BIC_21") << text("BANKA_SMETKA_NUM_22");
    whole("DOK_DATA_IZD_23_24_25");
    f << text("VHOD_NUM_PREDST_26");
    whole("DOK_DATA_PREDST_27_28_29");
    f << num("BROI_PRILOG15_30") << num("POREDNUM_PRILOG15_31") << num("KODVIDOSIG_32")
      << num("OSIG_OZM_DANE_33") << num("OSIG_STAG_BOLN_DANE_34");
    whole("OSIG_STAG_BOLN_DATA_35_36_37");
    f << num("OSIG_STAG_MAICH_DANE_38");
    whole("OSIG_STAG_MAICH_DATA_39_40_41");
    whole("UVO_DATE_42_43_44");
    whole("DATE_PREK_OSIG_45_46_47");
    // Certificates split the month text into month and year. The five counts after it are written
    // for every row.
    for (const QStringList& cols : names.lines) {
        if (certificate) {
            const QStringList parts = monthParts(row.value(cols.at(0)).toString());
            f << bare(parts.at(0)) << bare(parts.at(1));
        } else {
            f << empty << empty;
        }
        for (int c = 1; c < cols.size(); ++c)
            f << bare(number(row.value(cols.at(c))));
    }
    whole("TRUDOUSTR_DATA_104_105_106");
    f << text("TRUDOUSTR_ZAP_N_107");
    whole("TRUDOUSTR_ZAP_DATA_108_109_110");
    // The amount uses plainNumber because it may have a fraction, which number would turn into an
    // empty field.
    f << num("MARKER_VYZNAGR_111") << bare(plainNumber(row.value(QStringLiteral("TRUDOUSTR_LV_112"))))
      << Field::text(company.bossIme) << Field::text(company.bossFam) << Field::text(company.bossDlygnost)
      << Field::text(kSourceId);
    return f;
}

QList<Field> poppRecord(const SickFileCompany& company, const SickFileLetter& letter,
                        const QList<SickCategoryTotal>& totals) {
    auto country = [](const QVariant& v) {
        // A null or invalid value, or 1, gives "0". Any other value gives "2".
        return bare(v.isNull() || !v.isValid() || v.toInt() == 1 ? QStringLiteral("0") : QStringLiteral("2"));
    };
    auto date = [](QList<Field>* f, const QDate& d) {
        for (const QString& p : paddedParts(d))
            f->append(bare(p));
    };
    QList<Field> f;
    f << Field::text(company.bulstat) << bare(QStringLiteral("0"));
    for (const QString& s : {company.bossIme, company.bossPrez, company.bossFam, company.bossDlygnost})
        f << Field::text(capitals(s));
    f << Field::text(company.bossEgn) << country(company.bossCountry) << Field::text(company.bossLk);
    date(&f, company.bossLkDate);
    f << Field::text(capitals(company.bossLkTown)) << Field::text(company.submitterEgn)
      << country(company.submitterCountry);
    for (const QString& s : {company.submitterIme, company.submitterPrez, company.submitterFam})
        f << Field::text(capitals(s));
    f << Field::text(company.submitterLk);
    date(&f, company.submitterLkDate);
    f << Field::text(capitals(company.submitterLkTown))
      << bare(letter.paid ? QStringLiteral("0") : QStringLiteral("2")) << bare(letter.vedMonth)
      << bare(letter.vedYear);
    date(&f, letter.paidOn);
    date(&f, letter.submittedOn);
    // Two fields per category, in the order of TOTALS. The count is always written; the
    // attachments are empty when none were given.
    for (const SickCategoryTotal& t : totals)
        f << bare(QString::number(t.count))
          << bare(t.attachments ? QString::number(*t.attachments) : QString());
    f << Field::text(kSourceId);
    return f;
}

QByteArray popoFileBytes(const QList<PopoRow>& rows, const SickFileCompany& company, QString* error) {
    // No rows gives kNoSickDataToWrite and empty bytes, which the write functions treat as
    // failure.
    if (rows.isEmpty()) {
        if (error)
            *error = kNoSickDataToWrite;
        return {};
    }
    QList<QList<Field>> records;
    records.reserve(rows.size());
    for (const PopoRow& r : rows)
        records.append(popoRecord(r, company));
    return fileBytes(records, error);
}

QByteArray poppFileBytes(const QList<PopoRow>& rows, const SickFileCompany& company,
                         const SickFileLetter& letter, QString* error) {
    if (rows.isEmpty()) {
        if (error)
            *error = kNoSickDataToWrite;
        return {};
    }
    // Checked only here, because only the summary record carries the letter.
    if (!checkSickFileLetter(letter, error))
        return {};
    return fileBytes({poppRecord(company, letter, sickFileTotals(rows))}, error);
}

bool writePopoFile(const QString& folder, const QList<PopoRow>& rows, const SickFileCompany& company,
                   QString* error, QString* path) {
    const QByteArray bytes = popoFileBytes(rows, company, error);
    // The short-circuit means no file is written when the bytes are empty; *error then keeps
    // popoFileBytes' reason.
    return !bytes.isEmpty() && writeInto(folder, kPopoFileName, bytes, error, path);
}

bool writePoppFile(const QString& folder, const QList<PopoRow>& rows, const SickFileCompany& company,
                   const SickFileLetter& letter, QString* error, QString* path) {
    const QByteArray bytes = poppFileBytes(rows, company, letter, error);
    // As in writePopoFile: empty bytes write nothing and return false with the reason already in
    // *error.
    return !bytes.isEmpty() && writeInto(folder, kPoppFileName, bytes, error, path);
}

} // namespace kolv::worktime
