-- Reference rows of an empty database: code tables, the reserved shift, the version row.
-- Towns, regions, countries, banks and occupation codes are in 61_reference_places.sql.
-- Every text fits cp1251. Codes that the program tests (Form 76 day codes, kinds of leave and
-- sick leave, accrual and deduction lines, legal bases) keep the meaning the program gives them.

-- Version text shown in the main window.
INSERT INTO SYST_C (VER) VALUES ('Kolvetra 0.1');

-- Yes/no: 1 is yes everywhere.
INSERT INTO DA_NE (DA_NE_NUM, DA_NE_TEXT) VALUES (1, 'Да');
INSERT INTO DA_NE (DA_NE_NUM, DA_NE_TEXT) VALUES (0, 'Не');

-- Sex: 1 is a woman (the statistics count women by NUMPOL = 1).
INSERT INTO POL (NUMPOL, IMEPOL) VALUES (1, 'Жена');
INSERT INTO POL (NUMPOL, IMEPOL) VALUES (2, 'Мъж');

-- Shifts. Shift 0 is the regular shift and cannot be deleted; 1-4 are the shifts of the
-- rotating cycles (the four-shift cycle uses all four).
INSERT INTO TIP_SMIANA (NUM_SMIANA, IME_SMIANA) VALUES (0, 'Редовна смяна');
INSERT INTO TIP_SMIANA (NUM_SMIANA, IME_SMIANA) VALUES (1, 'Първа смяна');
INSERT INTO TIP_SMIANA (NUM_SMIANA, IME_SMIANA) VALUES (2, 'Втора смяна');
INSERT INTO TIP_SMIANA (NUM_SMIANA, IME_SMIANA) VALUES (3, 'Трета смяна');
INSERT INTO TIP_SMIANA (NUM_SMIANA, IME_SMIANA) VALUES (4, 'Четвърта смяна');

-- Qualification groups of professions 1-9 (minimum insurable income by group).
INSERT INTO KATEGORIA_PERS (NUM_KAT_PERS, IME_KAT_PERS) VALUES (1, '1. Ръководни служители');
INSERT INTO KATEGORIA_PERS (NUM_KAT_PERS, IME_KAT_PERS) VALUES (2, '2. Специалисти');
INSERT INTO KATEGORIA_PERS (NUM_KAT_PERS, IME_KAT_PERS) VALUES (3, '3. Техници и прил. специалисти');
INSERT INTO KATEGORIA_PERS (NUM_KAT_PERS, IME_KAT_PERS) VALUES (4, '4. Административен персонал');
INSERT INTO KATEGORIA_PERS (NUM_KAT_PERS, IME_KAT_PERS) VALUES (5, '5. Услуги, търговия и охрана');
INSERT INTO KATEGORIA_PERS (NUM_KAT_PERS, IME_KAT_PERS) VALUES (6, '6. Селско и горско стопанство');
INSERT INTO KATEGORIA_PERS (NUM_KAT_PERS, IME_KAT_PERS) VALUES (7, '7. Квалиф. производ. работници');
INSERT INTO KATEGORIA_PERS (NUM_KAT_PERS, IME_KAT_PERS) VALUES (8, '8. Оператори на машини');
INSERT INTO KATEGORIA_PERS (NUM_KAT_PERS, IME_KAT_PERS) VALUES (9, '9.Нискоквалифицирани работници');

-- Way of computing pay: 1 monthly salary, 2 hourly rate times the month's norm hours.
INSERT INTO IZ4RABVREME (NUMIZ4RABVR, IZ4RABVR_IME) VALUES (1, 'Месечно');
INSERT INTO IZ4RABVREME (NUMIZ4RABVR, IZ4RABVR_IME) VALUES (2, 'Часово');

-- Working-time regimes. The schedule generator knows 0-3, 5 and 8-15; 0, 1, 2, 5, 6, 7 are
-- full time, the others part time. 11 uses the schedule of regime 0 with a shorter day.
-- RABVR_CHAS is the length of the working day in hours.
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (0, 'Пълно работно време 8 ч.', 8, 'Едносменен, 5 дни седмично');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (1, 'Двусменен режим 8 ч.', 8, 'Две смени, 14-дневен цикъл');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (2, 'Четирисменен режим 8 ч.', 8, 'Четири смени, 16-дневен цикъл');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (3, 'Непълно работно време 4 ч.', 4, 'Едносменен, 5 дни седмично');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (4, 'Непълно раб.време, инд. график', 4, 'Индивидуален график');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (5, 'Трисменен режим 8 ч.', 8, 'Три смени, 14-дневен цикъл');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (6, 'Сумирано изчисляване 8 ч.', 8, 'Индивидуален график');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (7, 'Ненормиран работен ден 8 ч.', 8, 'Индивидуален график');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (8, 'Непълно работно време 6 ч.', 6, 'Едносменен, 5 дни седмично');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (9, 'Непълно работно време 2 ч.', 2, 'Едносменен, 5 дни седмично');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (10, 'Непълно работно време 3 ч.', 3, 'Едносменен, 5 дни седмично');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (11, 'Намалено работно време 7 ч.', 7, 'Едносменен, 5 дни седмично');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (12, 'Непълно работно време 5 ч.', 5, 'Едносменен, 5 дни седмично');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (13, 'Непълно работно време 7 ч.', 7, 'Едносменен, 5 дни седмично');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (14, 'Непълно работно време 1 ч.', 1, 'Едносменен, 5 дни седмично');
INSERT INTO RABVREME (NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST) VALUES (15, 'Непълно работно време 4 ч. II', 4, 'Едносменен, следобед');

-- Form 76 day codes. Codes 12-20 are absences (restoring from the schedule replaces exactly
-- these); 21 is a rest day and is never overwritten by an absence. F76NIVOUSER = 1 marks the
-- codes a clerk may put into a day by hand; the absences that leave and sick-leave records
-- write (12, 13, 14, 16, 17, 18) come only from those records.
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (1, '6', 'Работен ден, непълно работно време 6 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (2, '4', 'Работен ден, непълно работно време 4 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (3, '8', 'Работен ден, дневна смяна 8 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (7, '8/II', 'Втора смяна 8 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (12, 'О', 'Платен отпуск', 0);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (13, 'А', 'Неплатен отпуск', 0);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (14, 'Б', 'Болничен', 0);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (15, 'С', 'Самоотлъчка', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (16, 'Бк', 'Карантина, отстраняване от работа', 0);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (17, 'ТМ', 'Майчинство (бременност, раждане, отглеждане)', 0);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (18, 'Мне', 'Неплатен отпуск за отглеждане на дете', 0);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (19, 'Бнп', 'Болничен, непредставен', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (20, 'Бне', 'Болничен, неплатен', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (21, 'П', 'Почивен ден', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (22, '8/I', 'Първа (дневна) смяна 8 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (23, '8/н', 'Нощна смяна 8 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (24, 'ОП', 'Официален празник', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (25, '2', 'Работен ден, непълно работно време 2 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (26, '3', 'Работен ден, непълно работно време 3 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (27, '5', 'Работен ден, непълно работно време 5 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (28, '7', 'Работен ден, непълно работно време 7 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (29, '1', 'Работен ден, непълно работно време 1 ч.', 1);
INSERT INTO TIP_F76 (NUM_F76, TEXT_F76, TEXTFULL_F76, F76NIVOUSER) VALUES (30, '4/II', 'Работен ден, непълно 4 ч., следобед', 1);

-- Legal bases of the Labour Code. KT_ZA_ says what a basis is for and must stay a number
-- (the leave page lists the rows with KT_ZA_ = 1, the overtime page those with CHLEN = 144):
--   1 leave and sick leave, 2 start of employment, 3 termination, 4 overtime,
--   5 compensations, 6 change of the employment relationship.
-- Codes 1-7, 15-19, 108, 110 and 111 are contract bases with a notification code of their
-- own; 1 and 2 are contracts of indefinite term, 3-7 fixed-term ones (3: to a fixed date).
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (1, '67', '1', '1', 'чл.67 ал.1 т.1', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (2, '70', '1', NULL, 'чл.70 ал.1', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (3, '68', '1', '1', 'чл.68 ал.1 т.1', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (4, '68', '1', '2', 'чл.68 ал.1 т.2', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (5, '68', '1', '3', 'чл.68 ал.1 т.3', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (6, '68', '1', '4', 'чл.68 ал.1 т.4', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (7, '68', '1', '5', 'чл.68 ал.1 т.5', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (8, '119', '1', NULL, 'чл.119 ал.1', '6');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (9, '120', '1', NULL, 'чл.120 ал.1', '6');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (10, '121', '1', NULL, 'чл.121 ал.1', '6');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (11, '123', '1', NULL, 'чл.123 ал.1', '6');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (15, '96', '1', NULL, 'чл.96 ал.1', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (16, '67', '1', '2', 'чл.67 ал.1 т.2', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (17, '110', NULL, NULL, 'чл.110', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (18, '111', NULL, NULL, 'чл.111', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (19, '114', '1', NULL, 'чл.114 ал.1', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (20, '325', '1', '1', 'чл.325 ал.1 т.1', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (21, '325', '1', '3', 'чл.325 ал.1 т.3', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (22, '325', '1', '4', 'чл.325 ал.1 т.4', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (23, '325', '1', '5', 'чл.325 ал.1 т.5', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (24, '326', '1', NULL, 'чл.326 ал.1', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (25, '327', '1', '2', 'чл.327 ал.1 т.2', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (26, '328', '1', '1', 'чл.328 ал.1 т.1', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (27, '328', '1', '2', 'чл.328 ал.1 т.2', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (28, '328', '1', '3', 'чл.328 ал.1 т.3', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (29, '328', '1', '10', 'чл.328 ал.1т.10', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (30, '330', '2', '6', 'чл.330 ал.2 т.6', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (31, '331', '1', NULL, 'чл.331 ал.1', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (32, '71', '1', NULL, 'чл.71 ал.1', '3');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (40, '155', '1', NULL, 'чл.155 ал.1', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (41, '156', '1', '1', 'чл.156 ал.1 т.1', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (42, '156', '1', '2', 'чл.156 ал.1 т.2', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (43, '157', '1', NULL, 'чл.157 ал.1', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (44, '160', '1', NULL, 'чл.160 ал.1', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (45, '162', '1', NULL, 'чл.162 ал.1', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (46, '163', '1', NULL, 'чл.163 ал.1', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (47, '164', '1', NULL, 'чл.164 ал.1', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (48, '167', '1', NULL, 'чл.167 ал.1', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (49, '169', '1', NULL, 'чл.169 ал.1', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (50, '175', '1', NULL, 'чл.175 ал.1', '1');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (60, '143', '1', NULL, 'чл.143 ал.1', '4');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (61, '144', NULL, '1', 'чл.144 т.1', '4');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (62, '144', NULL, '2', 'чл.144 т.2', '4');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (63, '144', NULL, '3', 'чл.144 т.3', '4');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (64, '144', NULL, '4', 'чл.144 т.4', '4');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (65, '144', NULL, '5', 'чл.144 т.5', '4');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (70, '220', '1', NULL, 'чл.220 ал.1', '5');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (71, '222', '1', NULL, 'чл.222 ал.1', '5');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (72, '222', '2', NULL, 'чл.222 ал.2', '5');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (73, '222', '3', NULL, 'чл.222 ал.3', '5');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (74, '224', '1', NULL, 'чл.224 ал.1', '5');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (75, '225', '1', NULL, 'чл.225 ал.1', '5');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (76, '228', '1', NULL, 'чл.228 ал.1', '5');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (108, '230', '1', NULL, 'чл.230 ал.1', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (110, '234', '1', NULL, 'чл.234 ал.1', '2');
INSERT INTO KT (KOD_KT, CHLEN, ALINEA, TOCHKA, KT_TEXT, KT_ZA_) VALUES (111, '138', '1', NULL, 'чл.138 ал.1', '2');

-- Kinds of contract term.
INSERT INTO TIP_SROKRAB (NUM_SROKRAB, IME_SROKRAB) VALUES (1, 'Безсрочен');
INSERT INTO TIP_SROKRAB (NUM_SROKRAB, IME_SROKRAB) VALUES (2, 'Срочен, до определена дата');
INSERT INTO TIP_SROKRAB (NUM_SROKRAB, IME_SROKRAB) VALUES (3, 'До завършване на определена работа');
INSERT INTO TIP_SROKRAB (NUM_SROKRAB, IME_SROKRAB) VALUES (4, 'До завръщане на замествания служител');
INSERT INTO TIP_SROKRAB (NUM_SROKRAB, IME_SROKRAB) VALUES (5, 'До заемане на длъжността след конкурс');
INSERT INTO TIP_SROKRAB (NUM_SROKRAB, IME_SROKRAB) VALUES (6, 'За срока на мандата');
INSERT INTO TIP_SROKRAB (NUM_SROKRAB, IME_SROKRAB) VALUES (7, 'Със срок за изпитване');

-- Kinds of termination order.
INSERT INTO TIP_UVO (NUM_UVO, IME_UVO) VALUES (1, 'По взаимно съгласие');
INSERT INTO TIP_UVO (NUM_UVO, IME_UVO) VALUES (2, 'С предизвестие от служителя');
INSERT INTO TIP_UVO (NUM_UVO, IME_UVO) VALUES (3, 'С предизвестие от работодателя');
INSERT INTO TIP_UVO (NUM_UVO, IME_UVO) VALUES (4, 'Без предизвестие');
INSERT INTO TIP_UVO (NUM_UVO, IME_UVO) VALUES (5, 'Изтичане на срока на договора');
INSERT INTO TIP_UVO (NUM_UVO, IME_UVO) VALUES (6, 'Дисциплинарно уволнение');
INSERT INTO TIP_UVO (NUM_UVO, IME_UVO) VALUES (7, 'Пенсиониране');

-- Education levels.
INSERT INTO OBRAZOVANIE (KOD_OBRAZOV, IME_OBRAZOV) VALUES (1, 'Начално');
INSERT INTO OBRAZOVANIE (KOD_OBRAZOV, IME_OBRAZOV) VALUES (2, 'Основно');
INSERT INTO OBRAZOVANIE (KOD_OBRAZOV, IME_OBRAZOV) VALUES (3, 'Средно');
INSERT INTO OBRAZOVANIE (KOD_OBRAZOV, IME_OBRAZOV) VALUES (4, 'Средно специално');
INSERT INTO OBRAZOVANIE (KOD_OBRAZOV, IME_OBRAZOV) VALUES (5, 'Полувисше');
INSERT INTO OBRAZOVANIE (KOD_OBRAZOV, IME_OBRAZOV) VALUES (6, 'Проф. бакалавър');
INSERT INTO OBRAZOVANIE (KOD_OBRAZOV, IME_OBRAZOV) VALUES (7, 'Бакалавър');
INSERT INTO OBRAZOVANIE (KOD_OBRAZOV, IME_OBRAZOV) VALUES (8, 'Магистър');
INSERT INTO OBRAZOVANIE (KOD_OBRAZOV, IME_OBRAZOV) VALUES (9, 'Доктор');

-- Kinds of insured person. KOD_OSIGUREN drives the payroll: 4 also insured at another
-- employer, 8 teacher (teachers' pension fund), 10 management contract, 11 without sickness
-- and unemployment funds, 12 self-insured, 14 civil contract.
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (1, 'Работници и служители по трудово правоотношение, осигурени за всички осигурителни рискове');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (2, 'Държавни служители по Закона за държавния служител');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (3, 'Военнослужещи и държавни служители по ЗМВР');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (4, 'Работници и служители, осигурени и при друг работодател през месеца');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (5, 'Работници и служители, работили до 5 дни или до 40 часа през месеца');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (8, 'Учители, осигурени и в Учителския пенсионен фонд');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (10, 'Лица по договор за управление и контрол');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (11, 'Лица, неосигурени за общо заболяване и майчинство и за безработица');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (12, 'Самоосигуряващи се лица');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (13, 'Лица по еднодневни трудови договори за сезонна селскостопанска работа');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (14, 'Лица, полагащи труд без трудово правоотношение (граждански договор)');
INSERT INTO VID_OSIGUREN (KOD_OSIGUREN, IME_OSIGUREN) VALUES (16, 'Работещи пенсионери по трудово правоотношение');

-- Kinds of leave. Form 76 marks: 1, 4, 6, 8, 11, 13 paid leave; 2, 3, 5, 7, 12, 14, 15, 16
-- unpaid leave (2, 5, 7, 14, 15 counted in the year's unpaid leave; 3 and 16 not counted as
-- service); 9 maternity; 10 unpaid leave for raising a child. Paid leave of kinds 1, 4, 6, 11,
-- 13 is paid by the employer; 8 and 9 are paid by social insurance and make no payroll line.
-- Health insurance for unpaid kinds 15 and 16 is at the employer's expense.
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (1, 'Основен платен годишен отпуск по чл.155 КТ');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (2, 'Неплатен отпуск по чл.160 ал.1 КТ (до 30 р.дни, зачита се за стаж)');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (3, 'Неплатен отпуск над 30 раб. дни (не се зачита за стаж)');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (4, 'Допълнителен платен годишен отпуск по чл.156 КТ');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (5, 'Неплатен отпуск за подготовка и явяване на изпити');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (6, 'Платен отпуск в особени случаи по чл.157 КТ');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (7, 'Неплатен отпуск за изпълнение на обществени задължения');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (8, 'Отпуск на бащата при раждане на дете - до 15 дни (от ДОО)');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (9, 'Отпуск поради бременност, раждане и отглеждане на дете (от ДОО)');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (10, 'Неплатен отпуск за отглеждане на дете до 8 г. по чл.167 КТ');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (11, 'Платен отпуск за обучение по чл.169 ал.1 КТ');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (12, 'Неплатен отпуск, който се зачита за трудов стаж');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (13, 'Платен отпуск за синдикална дейност');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (14, 'Неплатен отпуск по семейни причини');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (15, 'Неплатен отпуск по чл.160 КТ - здравни вноски от работодателя');
INSERT INTO OTP_VID (NVID_OTP, IMEOTPUSK) VALUES (16, 'Неплатен отпуск над 30 дни - здравни вноски от работодателя');

-- Kinds of compensation at termination: 1 and 2 are reckoned in days of leave not taken
-- (2 is insurable), 3-8 in monthly salaries.
INSERT INTO OBEZST_VID (VID_OBEZST, IME_OBEZST) VALUES (1, 'Неизп. отпуск чл.224 - неосиг.');
INSERT INTO OBEZST_VID (VID_OBEZST, IME_OBEZST) VALUES (2, 'Неизп. отпуск чл.224 - осиг.');
INSERT INTO OBEZST_VID (VID_OBEZST, IME_OBEZST) VALUES (3, 'Без предизвестие чл.220 ал.1');
INSERT INTO OBEZST_VID (VID_OBEZST, IME_OBEZST) VALUES (4, 'Безработица чл.222 ал.1');
INSERT INTO OBEZST_VID (VID_OBEZST, IME_OBEZST) VALUES (5, 'Болест чл.222 ал.2');
INSERT INTO OBEZST_VID (VID_OBEZST, IME_OBEZST) VALUES (6, 'Пенсиониране чл.222 ал.3');
INSERT INTO OBEZST_VID (VID_OBEZST, IME_OBEZST) VALUES (7, 'Незаконно уволнение чл.225');
INSERT INTO OBEZST_VID (VID_OBEZST, IME_OBEZST) VALUES (8, 'Прекратяване по чл.331');

-- Taxable (1) or not (2).
INSERT INTO OBEZT_OBLAG_DANE (VID_OBLAG_DANE, TEXT_OBLAGAEMO) VALUES (1, 'Облагаемо');
INSERT INTO OBEZT_OBLAG_DANE (VID_OBLAG_DANE, TEXT_OBLAGAEMO) VALUES (2, 'Необлагаемо');

-- Kinds of sick leave and of the documents for the social-security institute, with the
-- percentage of the daily base paid. 1-7 are sick-leave certificates (4 care of a sick
-- child, 5 care of a sick family member, 7 pregnancy and birth); 8 and 13 raising a small
-- child, 9 the benefit of half the amount for raising a child, 10 marks Form 76 code 16,
-- 11 transfer to lighter work, 12 the remainder of pregnancy and birth leave up to 410 days,
-- 15 the father's leave at birth, 16 the leave after the child is six months old.
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (1, 'Общо заболяване', 80);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (2, 'Трудова злополука', 90);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (3, 'Професионална болест', 90);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (4, 'Гледане на болно дете', 80);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (5, 'Гледане на болен член от семейството', 80);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (6, 'Битова злополука', 80);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (7, 'Бременност и раждане', 90);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (8, 'Отглеждане на малко дете', 100);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (9, 'Отглеждане на дете - 50% обезщетение', 50);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (10, 'Карантина, отстраняване от работа', 80);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (11, 'Трудоустрояване', 100);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (12, 'Бременност и раждане - до 410 дни', 90);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (13, 'Отглеждане на дете до 2-годишна възраст', 100);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (14, 'Осиновяване на дете до 5-годишна възраст', 90);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (15, 'Отпуск при раждане на дете - до 15 дни', 90);
INSERT INTO TIP_BOLN (VID_BOLN, IME_BOLN, PROC_BOLN) VALUES (16, 'Отпуск след 6-ия месец - до 410 дни', 90);

-- Primary certificate or continuation.
INSERT INTO BOLN_PYRV_VTOR (P_V_BOLN_KOD, P_V_BOLN_TEXT) VALUES (1, 'Първичен');
INSERT INTO BOLN_PYRV_VTOR (P_V_BOLN_KOD, P_V_BOLN_TEXT) VALUES (2, 'Продължение');

-- Units of a line's quantity.
INSERT INTO MIARKI (NUM_MKA, IME_MKA) VALUES (1, 'дни');
INSERT INTO MIARKI (NUM_MKA, IME_MKA) VALUES (2, 'часове');
INSERT INTO MIARKI (NUM_MKA, IME_MKA) VALUES (3, 'процент');
INSERT INTO MIARKI (NUM_MKA, IME_MKA) VALUES (4, 'сума');
INSERT INTO MIARKI (NUM_MKA, IME_MKA) VALUES (5, 'брой заплати');

-- Accrual lines of the payroll with the unit of their quantity. Some names get a suffix
-- when shown (leave year, overtime kind, fund or correction name, percentage of line 18).
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (1, 'Основна заплата', 2);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (2, 'Клас прослужено време', 3);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (3, 'Нощен труд', 2);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (4, 'Увеличение нощен труд', 2);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (5, 'Труд в празнични дни', 2);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (6, 'Извънреден труд', 2);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (7, 'Платено майчинство', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (8, 'Неплатено майчинство', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (9, 'Платен отпуск', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (10, 'Неплатен отпуск', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (11, 'Болнични от работодател', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (12, 'Болнични от ДОО', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (13, 'Обезщетение', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (14, 'ФСР', 4);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (15, 'Доп.възнагр.', 4);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (16, 'Корекция', 4);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (17, 'Самоотлъчка', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (18, 'Болнични работод.', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (19, 'Болнични от НОИ', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (20, 'Майчинство от НОИ', 1);
INSERT INTO VEDN_NACH_IME (NUM_NACH, IME_NACH, NUM_MKA) VALUES (21, 'Обезщ. отглеждане дете', 1);

-- Deduction lines of the payroll; all are amounts.
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (1, 'Фонд Пенсии', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (2, 'Фонд ОЗМ', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (3, 'Фонд Безработица', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (4, 'Здравно осигуряване', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (5, 'ДЗПО - УПФ', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (6, 'ДЗПО - ППФ', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (7, 'Фонд ТЗПБ', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (8, 'Фонд ГВРС', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (9, 'Пенсии върху ФСР', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (10, 'УПФ върху ФСР', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (11, 'ЗО върху ФСР', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (12, 'ЗО дни обезщетение', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (13, 'ЗО неплатен отпуск', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (14, 'Данък по ЗДДФЛ', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (15, 'Други удръжки', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (16, 'Аванс', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (17, 'Год. изравняване данък', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (18, 'Учителски пенс. фонд', 4);
INSERT INTO VEDU_IME (NUM_UDR, IME_UDR, NUM_MKA) VALUES (19, 'Пенсии върху обезщет.', 4);

-- Overtime kinds: 1-3 are paid at the hourly rate plus the percentage (the minimum
-- increases of the Labour Code), 4 and 5 at a fixed amount per hour.
INSERT INTO TIP_IZV_TRUD (NVID_IZV_TRUD, IME_IZV_TRUD, IZV_TRUD_PROC, IZV_TRUD_ST) VALUES (1, 'Работни дни', 50, 0);
INSERT INTO TIP_IZV_TRUD (NVID_IZV_TRUD, IME_IZV_TRUD, IZV_TRUD_PROC, IZV_TRUD_ST) VALUES (2, 'Почивни дни', 75, 0);
INSERT INTO TIP_IZV_TRUD (NVID_IZV_TRUD, IME_IZV_TRUD, IZV_TRUD_PROC, IZV_TRUD_ST) VALUES (3, 'Празнични дни', 100, 0);
INSERT INTO TIP_IZV_TRUD (NVID_IZV_TRUD, IME_IZV_TRUD, IZV_TRUD_PROC, IZV_TRUD_ST) VALUES (4, 'Ставка 5 лв/ч', 0, 5);
INSERT INTO TIP_IZV_TRUD (NVID_IZV_TRUD, IME_IZV_TRUD, IZV_TRUD_PROC, IZV_TRUD_ST) VALUES (5, 'Ставка 10 лв/ч', 0, 10);

-- Corrections. The code decides which sums a correction changes: 1-3 pay for work,
-- 4 sick pay by the employer, 5 benefits from social insurance, others none.
INSERT INTO VEDN_KOREKC_IME (NUM_KOREKC, IME_KOREKC) VALUES (1, 'Основна заплата');
INSERT INTO VEDN_KOREKC_IME (NUM_KOREKC, IME_KOREKC) VALUES (2, 'Доп. възнаграждения');
INSERT INTO VEDN_KOREKC_IME (NUM_KOREKC, IME_KOREKC) VALUES (3, 'Платен отпуск');
INSERT INTO VEDN_KOREKC_IME (NUM_KOREKC, IME_KOREKC) VALUES (4, 'Болнични от работодател');
INSERT INTO VEDN_KOREKC_IME (NUM_KOREKC, IME_KOREKC) VALUES (5, 'Обезщетения от ДОО');
INSERT INTO VEDN_KOREKC_IME (NUM_KOREKC, IME_KOREKC) VALUES (6, 'Други');

-- Pay from the social-expense fund.
INSERT INTO VEDN_FONDSOCRAZH (NUM_FONDSOCRAZH, IME_FONDSOCRAZH) VALUES (1, 'Ваучери за храна');
INSERT INTO VEDN_FONDSOCRAZH (NUM_FONDSOCRAZH, IME_FONDSOCRAZH) VALUES (2, 'Еднократна социална помощ');
INSERT INTO VEDN_FONDSOCRAZH (NUM_FONDSOCRAZH, IME_FONDSOCRAZH) VALUES (3, 'Помощ при раждане на дете');
INSERT INTO VEDN_FONDSOCRAZH (NUM_FONDSOCRAZH, IME_FONDSOCRAZH) VALUES (4, 'Помощ при смърт на близък');
INSERT INTO VEDN_FONDSOCRAZH (NUM_FONDSOCRAZH, IME_FONDSOCRAZH) VALUES (5, 'Транспортни разходи');

-- Additional remuneration.
INSERT INTO VEDN_DOP_VYZN (NUM_DOP_VYZN, IME_DOP_VYZN) VALUES (1, 'Премия');
INSERT INTO VEDN_DOP_VYZN (NUM_DOP_VYZN, IME_DOP_VYZN) VALUES (2, 'Бонус за резултати');
INSERT INTO VEDN_DOP_VYZN (NUM_DOP_VYZN, IME_DOP_VYZN) VALUES (3, 'Допълнителна функция');
INSERT INTO VEDN_DOP_VYZN (NUM_DOP_VYZN, IME_DOP_VYZN) VALUES (4, 'Сделна работа');
INSERT INTO VEDN_DOP_VYZN (NUM_DOP_VYZN, IME_DOP_VYZN) VALUES (5, 'Работа на смени');
INSERT INTO VEDN_DOP_VYZN (NUM_DOP_VYZN, IME_DOP_VYZN) VALUES (6, 'Годишно възнаграждение');

-- Other deductions.
INSERT INTO VEDU_DOPUDR_IME (NUM_DOP_UDR, IME_DOP_UDR) VALUES (1, 'Запор');
INSERT INTO VEDU_DOPUDR_IME (NUM_DOP_UDR, IME_DOP_UDR) VALUES (2, 'Издръжка');
INSERT INTO VEDU_DOPUDR_IME (NUM_DOP_UDR, IME_DOP_UDR) VALUES (3, 'Погасяване на заем');
INSERT INTO VEDU_DOPUDR_IME (NUM_DOP_UDR, IME_DOP_UDR) VALUES (4, 'Синдикален членски внос');
INSERT INTO VEDU_DOPUDR_IME (NUM_DOP_UDR, IME_DOP_UDR) VALUES (5, 'Доброволно осигуряване');
INSERT INTO VEDU_DOPUDR_IME (NUM_DOP_UDR, IME_DOP_UDR) VALUES (6, 'Начет');

-- Payer of a sick-pay line: 1 social insurance, 2 the employer.
INSERT INTO VEDN_BOLN_PLATEC (NUM_PLATEC, IME_PLATEC) VALUES (1, 'НОИ');
INSERT INTO VEDN_BOLN_PLATEC (NUM_PLATEC, IME_PLATEC) VALUES (2, 'Работодател');

-- Contribution funds; FOND_KOD names the fund in the rates of a date.
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (1, 'Пенсии', 'PENS');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (2, 'Общо заболяване и майчинство', 'OZM');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (3, 'Безработица', 'BEZR');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (4, 'Здравно осигуряване', 'ZOV');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (5, 'ДЗПО - УПФ', 'DZPOUPF');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (6, 'ДЗПО - ППФ', 'DZPOPPF');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (7, 'ГВРС', 'GVRS');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (8, 'Пенсии - СБКО', 'PENSSOC');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (9, 'УПФ - СБКО', 'DZPOUPFSOC');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (10, 'Здравно - СБКО', 'ZOVSOC');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (11, 'Здравно - дни обезщетения', 'ZOVDOO');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (12, 'Здравно - неплатен отпуск', 'ZOVNEPLOTP');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (13, 'Здравно - неплатен отп. раб.', 'ZOVNEPLOTPRAB');
INSERT INTO FONDOVE (NFOND, IME_FOND, FOND_KOD) VALUES (14, 'Учителски пенсионен фонд', 'PENSUCHITEL');
