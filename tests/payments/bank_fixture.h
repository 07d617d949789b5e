/*
 * Fills a test database with one small payroll company for the bank-list and export tests. The
 * statements run one after another through exec. The first failure prints the statement with its
 * error and stops the fill, and the function returns false. The counts above follow from the
 * VEDOMOST rows: five for firm 1 across two months, and one for firm 2.
 */
#pragma once
// A small company for the bank list: its salary bank is bank 2 (layout A, "UBBSBGSF").
// March 2009 ("Март 2009"), salary through bank 2: persons 2 (1234.50, a 40-character name) and
// 1 (950.00). Left out: person 3 (net 0; advance 200, no middle name), person 4 (another bank),
// person 5 (another company), person 6 (payroll of April only). Advances of March: 1 (300), 3 (200).
// May 2009 has no payroll.
#include "tests/support/sql.h"

#include <QSqlDatabase>

namespace kolv::test {

// Rows inserted before a failing statement are not removed here. Callers only learn that the fill
// stopped.
inline bool fillBankFixture(QSqlDatabase db) {
    // Firm 1 carries payer data: name, BULSTAT, account and salary bank 2. Firm 2 has only a name
    // and a bank, and exists to hold person 5.
    const char* const statements[] = {
        "INSERT INTO FIRMI (NUMFIRMA, IMEFIRMA, BULSTAT, SMETKA_ZAPL, NUMBANKA_ZAPL, BOSS_IME, BOSS_PREZ, "
        "BOSS_FAM, GL_SCHET, NK_TRZ) VALUES (1, 'Кантора Пример ООД', '121212120', 'BG80BNBG96611020345678', "
        "2, "
        "'Петър', 'Стоянов', 'Колев', 'Мария Колева', 'Анна Димова')",
        "INSERT INTO FIRMI (NUMFIRMA, IMEFIRMA, NUMBANKA_ZAPL) VALUES (2, 'Друга ЕООД', 2)",
        "INSERT INTO GODMES (NUMGODMES, GGGGMM, GODMESIME) VALUES (3, '200903', 'Март 2009')",
        "INSERT INTO GODMES (NUMGODMES, GGGGMM, GODMESIME) VALUES (4, '200904', 'Април 2009')",
        "INSERT INTO GODMES (NUMGODMES, GGGGMM, GODMESIME) VALUES (5, '200905', 'Май 2009')",
        "INSERT INTO PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, NUMBANKA_ZAPL, SMETKA_ZAPL) VALUES "
        "(1, 1, 'Иван', 'Петров', 'Иванов', '7501010010', 2, 'BG12UBBS80021012345678')",
        "INSERT INTO PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, NUMBANKA_ZAPL, SMETKA_ZAPL) VALUES "
        "(1, 2, 'Александра', 'Константинова', 'Христодулопулос', '8002020020', 2, 'BG34UBBS80021087654321')",
        "INSERT INTO PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, NUMBANKA_ZAPL, SMETKA_ZAPL) VALUES "
        "(1, 3, 'Борис', NULL, 'Ангелов', '6903030030', 2, 'BG56UBBS80021011112222')",
        "INSERT INTO PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, NUMBANKA_ZAPL, SMETKA_ZAPL) VALUES "
        "(1, 4, 'Васил', 'Георгиев', 'Денев', '7104040040', 3, 'BG78STSA93000011112222')",
        "INSERT INTO PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, NUMBANKA_ZAPL, SMETKA_ZAPL) VALUES "
        "(2, 5, 'Галя', 'Иванова', 'Петкова', '7205050050', 2, 'BG90UBBS80021033334444')",
        "INSERT INTO PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, NUMBANKA_ZAPL, SMETKA_ZAPL) VALUES "
        "(1, 6, 'Дора', 'Янева', 'Тодорова', '7306060060', 2, 'BG11UBBS80021055556666')",
        "INSERT INTO VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, SUMA_ZAPOL) VALUES (1, '200903', 1, 950)",
        "INSERT INTO VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, SUMA_ZAPOL) VALUES (1, '200903', 2, 1234.5)",
        "INSERT INTO VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, SUMA_ZAPOL) VALUES (1, '200903', 3, 0)",
        "INSERT INTO VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, SUMA_ZAPOL) VALUES (1, '200903', 4, 500)",
        "INSERT INTO VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, SUMA_ZAPOL) VALUES (2, '200903', 5, 700)",
        "INSERT INTO VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, SUMA_ZAPOL) VALUES (1, '200904', 6, 800)",
        "INSERT INTO VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, AVANS) VALUES (1, '200903', 1, 300)",
        "INSERT INTO VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, AVANS) VALUES (1, '200903', 3, 200)",
    };
    for (const char* sql : statements) {
        QString error;
        // The empty braces pass no bound values. The SQL text is decoded from UTF-8 so the
        // Cyrillic literals arrive intact.
        if (!exec(db, QString::fromUtf8(sql), {}, &error)) {
            qWarning("%s: %s", sql, qPrintable(error));
            return false;
        }
    }
    return true;
}

} // namespace kolv::test
