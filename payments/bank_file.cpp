/*
 * Builds the payment file a bank takes for a payroll list, in one of four fixed layouts chosen by
 * the payer's salary bank BIC. buildBankFile checks the input, converts every amount to whole
 * stotinki in a Prepared, and has one layout function turn page, company and person data into
 * Records of Parts. Each Part keeps its list row or a label, so a refusal can name the person or
 * the field. The records are upper-cased except in layout B, checked against the code page and in
 * layout D against the ";" separator, then written to bytes by RecordFileWriter.
 */
#include "payments/bank_file.h"

#include "core/file_writer.h"
#include "core/fixed_width.h"
#include "core/money.h"

#include <QRegularExpression>

#include <cmath>

namespace kolv::payments {

namespace {

const QString kNotWritten = QStringLiteral("Файлът не е записан. ");

// One value of a record, with whom it belongs to so a refusal can name the person or the field.
struct Part {
    QString text;
    int row = -1;  // the list row it comes from, -1 for the page's and the company's data
    QString label; // what it is, for the page's and the company's data
};
using Record = QList<Part>;

// page is for the page's or the company's data and carries a label. person is for a list row.
// fixedText has neither, so ownerOf gives it an empty name.
Part page(const QString& label, const QString& text) {
    return {text, -1, label};
}

Part person(int row, const QString& text) {
    return {text, row, QString()};
}

Part fixedText(const QString& text) {
    return {text, -1, QString()};
}

// Everything a layout needs, computed once: dates, amounts as text, the cut values.
struct Prepared {
    // Points at buildBankFile's input, which must outlive the layout calls.
    const BankFileInput* in = nullptr;
    // Cut from the date written as dd.MM.yyyy: dd from 0, mm from 3, yyyy from 6, and yy is the
    // last two year digits from 8.
    QString dd, mm, yyyy, yy;
    // One amount per input row, in the same order; total is their sum and count the number of
    // rows.
    QList<qint64> stotinki;
    qint64 total = 0;
    int count = 0;
};

QString rowOwner(const Prepared& p, int row) {
    return p.in->rows.at(row).imePrezFam;
}

// An amount or a count that does not fit its field is refused: cutting it would pay a wrong sum.
bool fitsField(const QString& text, int width, const QString& owner, QString* error) {
    // A count of 123456 has 6 characters, over layout A's 5, so error is set and false returned.
    if (text.size() <= width)
        return true;
    *error = kNotWritten + owner + QStringLiteral(": числото ") + text +
             QStringLiteral(" не се побира в полето на файла (%1 знака)").arg(width);
    return false;
}

// Layout A has a header of the date as yyyyMMdd, the company IBAN, the total and the count. Each
// person line then holds the bank BIC, IBAN, EGN, name cut to 35, amount and reason cut to 70. A
// refusal returns an empty list with error set, and the caller tests error.
QList<Record> layoutA(const Prepared& p, QString* error) {
    const BankFileInput& in = *p.in;
    const QString total = formatStotinki(p.total);
    const QString count = QString::number(p.count);
    if (!fitsField(total, 21, QStringLiteral("Обща сума"), error) ||
        !fitsField(count, 5, QStringLiteral("Брой редове"), error))
        return {};
    QList<Record> out;
    out.append({fixedText(p.yyyy + p.mm + p.dd), page(QStringLiteral("IBAN на фирмата"), in.payer.smetkaZapl),
                fixedText(fitWidth(total, 21)), fixedText(fitWidth(count, 5))});
    const QString reason = fitWidth(in.reason, 70);
    for (int i = 0; i < in.rows.size(); ++i) {
        const BankRow& r = in.rows.at(i);
        const QString amount = formatStotinki(p.stotinki.at(i));
        if (!fitsField(amount, 15, r.imePrezFam, error))
            return {};
        out.append({page(QStringLiteral("BIC на банката"), in.bank.bic), person(i, r.smetkaZapl),
                    person(i, r.egn), person(i, fitWidth(r.imePrezFam, 35)), fixedText(fitWidth(amount, 15)),
                    page(QStringLiteral("Основание за плащане"), reason)});
    }
    return out;
}

// Layout B has no header. Each line is the person's part followed by the company's part, and a
// closing line holds the total right-aligned in 16. Dates are dd/mm/yy and accounts are the ten
// characters smetkaZapl10 takes. The total is checked only after every person line is built.
QList<Record> layoutB(const Prepared& p, QString* error) {
    const BankFileInput& in = *p.in;
    const QString date = p.dd + u'/' + p.mm + u'/' + p.yy;
    const QString blanks16(16, u' ');
    // The company's half of every line is the same.
    const Record payerPart = {
        page(QStringLiteral("Код на банката на фирмата"), in.payer.salaryBankBae),
        page(QStringLiteral("IBAN на фирмата"), smetkaZapl10(in.payer.smetkaZapl)),
        fixedText(blanks16),
        page(QStringLiteral("БУЛСТАТ"), in.payer.bulstat + u' '),
        page(QStringLiteral("Име на фирмата"), fitWidth(in.payer.imeFirma, 26)),
        fixedText(date),
        page(QStringLiteral("Основание за плащане"), fitWidth(in.reason, 52)),
        page(QStringLiteral("Регистрационен номер"), in.regNum),
    };
    QList<Record> out;
    for (int i = 0; i < in.rows.size(); ++i) {
        const BankRow& r = in.rows.at(i);
        const QString amount = formatStotinki(p.stotinki.at(i));
        if (!fitsField(amount, 15, r.imePrezFam, error))
            return {};
        Record line = {page(QStringLiteral("Код на банката"), in.bank.bae),
                       person(i, smetkaZapl10(r.smetkaZapl)),
                       fixedText(blanks16),
                       person(i, r.egn),
                       person(i, fitWidth(imePrezFam26(r.imePrezFam), 26)),
                       fixedText(date),
                       fixedText(fitWidth(amount, 15, Align::Right)),
                       page(QStringLiteral("Валута"), in.currency)};
        line.append(payerPart);
        out.append(line);
    }
    const QString total = formatStotinki(p.total);
    if (!fitsField(total, 16, QStringLiteral("Обща сума"), error))
        return {};
    out.append({fixedText(blanks16 + QStringLiteral("Обща сума:") + QString(7, u' ')),
                fixedText(fitWidth(total, 16, Align::Right)), fixedText(QString(183, u' '))});
    return out;
}

// Amounts are plain stotinki counts, zero-filled: 1200.50 leva is 120050, filled to 14 characters.
// The header fills the total to 18 and the count to 6, after "DP" and the date as yyMMdd.
QList<Record> layoutC(const Prepared& p, QString* error) {
    const BankFileInput& in = *p.in;
    const QString total = QString::number(p.total);
    const QString count = QString::number(p.count);
    if (!fitsField(total, 18, QStringLiteral("Обща сума"), error) ||
        !fitsField(count, 6, QStringLiteral("Брой редове"), error))
        return {};
    QList<Record> out;
    out.append({fixedText(QStringLiteral("DP") + p.yy + p.mm + p.dd),
                page(QStringLiteral("IBAN на фирмата"), in.payer.smetkaZapl), fixedText(QString(6, u' ')),
                page(QStringLiteral("Име на фирмата"), fitWidth(in.payer.imeFirma, 35)),
                fixedText(QString(3, u' ')), fixedText(fitWidth(total, 18, Align::ZeroFill)),
                fixedText(fitWidth(count, 6, Align::ZeroFill)), fixedText(QString(7, u' '))});
    const QString reason = fitWidth(in.reason, 70);
    for (int i = 0; i < in.rows.size(); ++i) {
        const BankRow& r = in.rows.at(i);
        const QString amount = QString::number(p.stotinki.at(i));
        if (!fitsField(amount, 14, r.imePrezFam, error))
            return {};
        out.append({fixedText(QStringLiteral("PORD")), person(i, r.smetkaZapl),
                    person(i, fitWidth(r.imePrezFam, 35)), fixedText(fitWidth(amount, 14, Align::ZeroFill)),
                    page(QStringLiteral("Основание за плащане"), reason)});
    }
    return out;
}

// Fields are joined by ";", so none is padded. The amount is still checked against 15 characters
// although it is written unpadded.
QList<Record> layoutD(const Prepared& p, QString* error) {
    const BankFileInput& in = *p.in;
    const QString date = p.yyyy + p.mm + p.dd;
    const QString total = formatStotinki(p.total);
    const QString count = QString::number(p.count);
    if (!fitsField(total, 21, QStringLiteral("Обща сума"), error) ||
        !fitsField(count, 5, QStringLiteral("Брой редове"), error))
        return {};
    QList<Record> out;
    out.append({fixedText(QStringLiteral("OMP")), fixedText(QStringLiteral("DP")), fixedText(date),
                fixedText(QStringLiteral("BPBIBGSF")),
                page(QStringLiteral("IBAN на фирмата"), in.payer.smetkaZapl),
                page(QStringLiteral("Име на фирмата"), in.payer.imeFirma),
                page(QStringLiteral("Валута"), in.currency), fixedText(total), fixedText(count),
                fixedText(QString()), fixedText(QString())});
    for (int i = 0; i < in.rows.size(); ++i) {
        const BankRow& r = in.rows.at(i);
        const QString amount = formatStotinki(p.stotinki.at(i));
        if (!fitsField(amount, 15, r.imePrezFam, error))
            return {};
        // The reason field carries the person's EGN before the page's reason.
        const QString text = (QStringLiteral("ЕГН ") + r.egn + QStringLiteral("  ") + in.reason).left(70);
        out.append({fixedText(QStringLiteral("DP")), person(i, r.imePrezFam.left(35)),
                    page(QStringLiteral("BIC на банката"), in.bank.bic), person(i, r.smetkaZapl),
                    page(QStringLiteral("Име на банката"), in.bank.imeBanka), fixedText(amount),
                    person(i, text), fixedText(QStringLiteral("311")), fixedText(QStringLiteral("БИСЕРА")),
                    fixedText(QStringLiteral("002")), fixedText(date), fixedText(QString())});
    }
    return out;
}

QString ownerOf(const Prepared& p, const Part& part) {
    return part.row >= 0 ? rowOwner(p, part.row) : part.label;
}

} // namespace

// Blanks and letter case are ignored, so a padded or lower-case BIC still matches. An unknown BIC
// gives no layout.
std::optional<BankLayout> layoutForBic(const QString& bic) {
    const QString b = bic.trimmed().toUpper();
    if (b == QLatin1String("UBBSBGSF"))
        return BankLayout::A;
    if (b == QLatin1String("DEMIBGSF"))
        return BankLayout::B;
    if (b == QLatin1String("STSABGSF"))
        return BankLayout::C;
    if (b == QLatin1String("BPBIBGSF"))
        return BankLayout::D;
    return std::nullopt;
}

QString layoutLetter(BankLayout layout) {
    switch (layout) {
    case BankLayout::A:
        return QStringLiteral("A");
    case BankLayout::B:
        return QStringLiteral("B");
    case BankLayout::C:
        return QStringLiteral("C");
    case BankLayout::D:
        return QStringLiteral("D");
    }
    return QString();
}

QString unknownBicMessage(const QString& bic) {
    return QStringLiteral(" Няма формат на файл за банка с BIC ") + bic.trimmed() + QStringLiteral(" ?!");
}

QString noDataMessage() {
    return QStringLiteral("Липсват данни за запис !");
}

// Used when the bank's file name setting is blank.
QString defaultFileName(BankLayout layout) {
    switch (layout) {
    case BankLayout::A:
        return QStringLiteral("MPLSSAL.TXT");
    case BankLayout::B:
        return QStringLiteral("FILEBANKA.TXT");
    case BankLayout::C:
        return QStringLiteral("mpl_zapl.dp");
    case BankLayout::D:
        return QStringLiteral("ZAPL.TXT");
    }
    return QString();
}

// The setting is trimmed, cut to 20 characters and trimmed again; path characters are refused
// later by buildBankFile.
QString bankFileName(BankLayout layout, const QString& imeTxtFile) {
    const QString name = imeTxtFile.trimmed().left(20).trimmed();
    return name.isEmpty() ? defaultFileName(layout) : name;
}

QString imePrezFam26(const QString& imePrezFam) {
    return imePrezFam.left(26);
}

// Takes ten characters from position 12: the last ten of a 22-character IBAN. A shorter text gives
// fewer characters or none.
QString smetkaZapl10(const QString& iban) {
    return iban.mid(12, 10);
}

// Amounts that are not finite, or are 1e13 or more in size, are left out. Negative amounts are
// added as they are.
qint64 obstaSumaStotinki(const QList<BankRow>& rows) {
    qint64 sum = 0;
    for (const BankRow& r : rows) {
        if (std::isfinite(r.sumaZapol) && std::fabs(r.sumaZapol) < 1e13)
            sum += toStotinki(r.sumaZapol);
    }
    return sum;
}

double obstaSuma(const QList<BankRow>& rows) {
    return double(obstaSumaStotinki(rows)) / 100.0;
}

QString defaultPaymentReason(bool advance, const QString& monthName) {
    return (advance ? QStringLiteral("Аванс за месец ") : QStringLiteral("Заплата за месец ")) + monthName;
}

// The checks run in this order and the first failure returns with out.error set: a known BIC, any
// rows, a valid date, a file name with no path, the reason in the code page, then each amount.
// out.layout is set once the BIC is known, so later refusals still report it.
BankFile buildBankFile(const BankFileInput& input) {
    BankFile out;
    const std::optional<BankLayout> layout = layoutForBic(input.payer.salaryBankBic);
    if (!layout) {
        out.error = unknownBicMessage(input.payer.salaryBankBic);
        return out;
    }
    out.layout = *layout;
    if (input.rows.isEmpty()) {
        out.error = noDataMessage();
        return out;
    }
    if (!input.date.isValid()) {
        out.error = kNotWritten + QStringLiteral("Невалидна дата на плащане !");
        return out;
    }
    const QString name = bankFileName(*layout, input.bank.imeTxtFile);
    if (name.contains(u'/') || name.contains(u'\\') || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        out.error = kNotWritten + QStringLiteral("Невалидно име на файл: ") + name;
        return out;
    }

    // Layouts A, C and D are upper-cased and use code page 1251; B keeps case and uses the input's
    // code page.
    const bool upper = *layout != BankLayout::B;
    const Codepage codepage = *layout == BankLayout::B ? input.layoutBCodepage : Codepage::Cp1251;
    // The reason goes into every person's line (in layout D joined to the EGN): checked on its own
    // so a refusal names the reason, not the first person.
    QString bad;
    if (!fits(upper ? upperForFile(input.reason) : input.reason, codepage, &bad)) {
        out.error = kNotWritten + QStringLiteral("Основание за плащане: ") + refusedCharacterMessage(bad);
        return out;
    }

    Prepared p;
    p.in = &input;
    const QString d = input.date.toString(QStringLiteral("dd.MM.yyyy"));
    p.dd = d.mid(0, 2);
    p.mm = d.mid(3, 2);
    p.yyyy = d.mid(6, 4);
    p.yy = d.mid(8, 2);
    for (const BankRow& r : input.rows) {
        // A transfer of nothing or of a negative amount would be a wrong order to the bank.
        if (std::isfinite(r.sumaZapol) && std::fabs(r.sumaZapol) >= 1e13) {
            out.error =
                kNotWritten + r.imePrezFam + QStringLiteral(": сумата не се побира в полето на файла");
            return out;
        }
        // A non-finite amount counts as 0 and is refused by the test below.
        const qint64 st = std::isfinite(r.sumaZapol) ? toStotinki(r.sumaZapol) : 0;
        if (st <= 0) {
            out.error =
                kNotWritten + r.imePrezFam + QStringLiteral(": сумата за плащане трябва да бъде над 0 !");
            return out;
        }
        p.stotinki.append(st);
        p.total += st;
    }
    p.count = int(input.rows.size());

    QString error;
    QList<Record> records;
    switch (*layout) {
    case BankLayout::A:
        records = layoutA(p, &error);
        break;
    case BankLayout::B:
        records = layoutB(p, &error);
        break;
    case BankLayout::C:
        records = layoutC(p, &error);
        break;
    case BankLayout::D:
        records = layoutD(p, &error);
        break;
    }
    // A layout reports a refusal only through error; its list is then empty.
    if (!error.isEmpty()) {
        out.error = error;
        return out;
    }

    // Only layout D separates fields, so only there can a ";" inside a value split the file.
    const QString separator = *layout == BankLayout::D ? QStringLiteral(";") : QString();
    RecordFileWriter writer({separator, codepage, false});
    for (Record& record : records) {
        QList<Field> fields;
        fields.reserve(record.size());
        for (Part& part : record) {
            // Upper-casing comes first, so the code page test sees the text as it will be written.
            if (upper)
                part.text = upperForFile(part.text);
            // A value the code page cannot hold refuses the file naming the person or the field.
            if (!fits(part.text, codepage, &bad)) {
                out.error =
                    kNotWritten + ownerOf(p, part) + QStringLiteral(": ") + refusedCharacterMessage(bad);
                return out;
            }
            if (!separator.isEmpty() && part.text.contains(separator)) {
                out.error =
                    kNotWritten + ownerOf(p, part) +
                    QStringLiteral(": знакът \"%1\" разделя полетата на файла и не може да бъде в текста")
                        .arg(separator);
                return out;
            }
            fields.append(Field::raw(part.text));
        }
        writer.addRecord(fields);
    }
    // Any writer error drops the bytes, so out.bytes is non-empty only on success.
    out.bytes = writer.bytes(&error);
    if (!error.isEmpty()) {
        out.bytes.clear();
        out.error = error;
        return out;
    }
    // The name, count and total are set only here, on success.
    out.fileName = name;
    out.broiReda = p.count;
    out.obstaSumaStotinki = p.total;
    return out;
}

// Takes 1 to 12 digits with an optional point or comma and one or two decimals. "12,5" gives 12
// leva and cents "5" padded to "50", 1250 stotinki, and returns "12.50" read as 12.5. "0" and
// "0.00" come to 0 stotinki and are refused. error may be null.
std::optional<double> parseCorrectedAmount(const QString& text, QString* error) {
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,12})([.,]([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) {
        if (error)
            *error = QStringLiteral("Сумата трябва да бъде число над 0 с най-много два знака след точката !");
        return std::nullopt;
    }
    const qint64 leva = m.captured(1).toLongLong();
    const qint64 cents = m.captured(3).leftJustified(2, u'0').toLongLong();
    const qint64 stotinki = leva * 100 + cents;
    if (stotinki <= 0) {
        if (error)
            *error = QStringLiteral("Сумата трябва да бъде число над 0 с най-много два знака след точката !");
        return std::nullopt;
    }
    // The double nearest the decimal text, the same one the text itself reads as.
    return QString::number(leva)
        .append(u'.')
        .append(QString::number(cents).rightJustified(2, u'0'))
        .toDouble();
}

// An amount already held as a double passes when it is finite, above 0, below 1e12 and unchanged
// by roundMoney.
bool isValidCorrectedAmount(double amount, QString* error) {
    if (std::isfinite(amount) && amount > 0.0 && amount < 1e12 && roundMoney(amount) == amount)
        return true;
    if (error)
        *error = QStringLiteral("Сумата трябва да бъде число над 0 с най-много два знака след точката !");
    return false;
}

} // namespace kolv::payments
