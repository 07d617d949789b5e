-- Sick-leave documents of a company shaped into the columns of the institute's description file
-- (POPO2007.txt). The number at the end of a column name is the position of its value in that
-- file. How the columns are derived from the documents is this program's own choice:
--   DOK_VID_9            the institute's category of the document kind DOK_VID: 1-7 -> 0
--                        (certificate), 12 -> 1, 8 and 13 -> 2, 15 -> 6, 16 -> 7, any other -> 3
--   DOK_VID_9_k          1 when the document is of category k, else null; PRILOG_DOK_BROI_18_k
--                        likewise holds the number of attachments
--   FLAG_EGN_LNCH_5      0 for a Bulgarian citizen (KOD_GRAGDANSTVO 1 or empty), else 1
--   NUM_BOLN_LIST_11     series, year and number joined
--   DEKL_BANK_SM_DANE_20 0 with the BIC of the person's bank and the account when the document
--                        declares a bank account (DEKL_BANK_SM_DANE 1), else 2 and both empty
--   BROI_PRILOG15_30     1 and the document's BOLN_PORED for a certificate, else empty
--   VHOD_NUM_PREDST_26, DATE_PREK_OSIG_45_46_47 are not recorded and stay empty
--   the table of days    the document's BOLN2007_NOI rows by month and first day, at most 8;
--                        hours = days x working hours of the person's regime (8 when unknown)
-- Rows: documents of NUMFIRMA's persons SHIFYR_OT..SHIFYR_DO whose first day lies from
-- BOLN_DATE_OT to BOLN_DATE_DO (bounds inclusive), by first day, person and entry order.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE VIEWBOLN_POPO2007 (
    NUMFIRMA     SMALLINT,
    SHIFYR_OT    SMALLINT,
    SHIFYR_DO    SMALLINT,
    BOLN_DATE_OT TIMESTAMP,
    BOLN_DATE_DO TIMESTAMP)
RETURNS (
    SHIFYR                         SMALLINT,
    EGN_LNCH_4                     VARCHAR(10),
    FLAG_EGN_LNCH_5                SMALLINT,
    IME_6                          VARCHAR(25),
    PREZ_7                         VARCHAR(25),
    FAM_8                          VARCHAR(25),
    DOK_VID_9                      SMALLINT,
    DOK_VID_9_0                    SMALLINT,
    DOK_VID_9_1                    SMALLINT,
    DOK_VID_9_2                    SMALLINT,
    DOK_VID_9_3                    SMALLINT,
    DOK_VID_9_6                    SMALLINT,
    DOK_VID_9_7                    SMALLINT,
    DOK_PRILOGENIE_DANE_10         VARCHAR(1),
    NUM_BOLN_LIST_11               VARCHAR(12),
    DOK_DATA_OT_12_13_14           TIMESTAMP,
    DOK_DATA_DO_15_16_17           TIMESTAMP,
    PRILOG_DOK_BROI_18             SMALLINT,
    PRILOG_DOK_BROI_18_0           SMALLINT,
    PRILOG_DOK_BROI_18_1           SMALLINT,
    PRILOG_DOK_BROI_18_2           SMALLINT,
    PRILOG_DOK_BROI_18_3           SMALLINT,
    PRILOG_DOK_BROI_18_6           SMALLINT,
    PRILOG_DOK_BROI_18_7           SMALLINT,
    PRILOG_DOK_KODOVE_19           VARCHAR(50),
    DEKL_BANK_SM_DANE_20           SMALLINT,
    BANKA_BIC_21                   VARCHAR(8),
    BANKA_SMETKA_NUM_22            VARCHAR(22),
    DOK_DATA_IZD_23_24_25          TIMESTAMP,
    VHOD_NUM_PREDST_26             VARCHAR(15),
    DOK_DATA_PREDST_27_28_29       TIMESTAMP,
    BROI_PRILOG15_30               SMALLINT,
    POREDNUM_PRILOG15_31           SMALLINT,
    KODVIDOSIG_32                  SMALLINT,
    OSIG_OZM_DANE_33               SMALLINT,
    OSIG_STAG_BOLN_DANE_34         SMALLINT,
    OSIG_STAG_BOLN_DATA_35_36_37   TIMESTAMP,
    OSIG_STAG_MAICH_DANE_38        SMALLINT,
    OSIG_STAG_MAICH_DATA_39_40_41  TIMESTAMP,
    UVO_DATE_42_43_44              TIMESTAMP,
    DATE_PREK_OSIG_45_46_47        TIMESTAMP,
    GGGGMM_1_T4_48_49              VARCHAR(6),
    DEN_OT_1_50                    SMALLINT,
    DEN_DO_1_51                    SMALLINT,
    DOK_DNI_1_52                   SMALLINT,
    DOK_CHAS_1_53                  SMALLINT,
    RABVRCHAS_1_54                 SMALLINT,
    GGGGMM_2_T4_55_56              VARCHAR(6),
    DEN_OT_2_57                    SMALLINT,
    DEN_DO_2_58                    SMALLINT,
    DOK_DNI_2_59                   SMALLINT,
    DOK_CHAS_2_60                  SMALLINT,
    RABVRCHAS_2_61                 SMALLINT,
    GGGGMM_3_T4_62_63              VARCHAR(6),
    DEN_OT_3_64                    SMALLINT,
    DEN_DO_3_65                    SMALLINT,
    DOK_DNI_3_66                   SMALLINT,
    DOK_CHAS_3_67                  SMALLINT,
    RABVRCHAS_3_68                 SMALLINT,
    GGGGMM_4_T4_69_70              VARCHAR(6),
    DEN_OT_4_71                    SMALLINT,
    DEN_DO_4_72                    SMALLINT,
    DOK_DNI_4_73                   SMALLINT,
    DOK_CHAS_4_74                  SMALLINT,
    RABVRCHAS_4_75                 SMALLINT,
    GGGGMM_5_T4_76_77              VARCHAR(6),
    DEN_OT_5_78                    SMALLINT,
    DEN_DO_5_79                    SMALLINT,
    DOK_DNI_5_80                   SMALLINT,
    DOK_CHAS_5_81                  SMALLINT,
    RABVRCHAS_5_82                 SMALLINT,
    GGGGMM_6_T4_83_84              VARCHAR(6),
    DEN_OT_6_85                    SMALLINT,
    DEN_DO_6_86                    SMALLINT,
    DOK_DNI_6_87                   SMALLINT,
    DOK_CHAS_6_88                  SMALLINT,
    RABVRCHAS_6_89                 SMALLINT,
    GGGGMM_7_T4_90_91              VARCHAR(6),
    DEN_OT_7_92                    SMALLINT,
    DEN_DO_7_93                    SMALLINT,
    DOK_DNI_7_94                   SMALLINT,
    DOK_CHAS_7_95                  SMALLINT,
    RABVRCHAS_7_96                 SMALLINT,
    GGGGMM_8_T4_97_98              VARCHAR(6),
    DEN_OT_8_99                    SMALLINT,
    DEN_DO_8_100                   SMALLINT,
    DOK_DNI_8_101                  SMALLINT,
    DOK_CHAS_8_102                 SMALLINT,
    RABVRCHAS_8_103                SMALLINT,
    TRUDOUSTR_DATA_104_105_106     TIMESTAMP,
    TRUDOUSTR_ZAP_N_107            VARCHAR(15),
    TRUDOUSTR_ZAP_DATA_108_109_110 TIMESTAMP,
    MARKER_VYZNAGR_111             SMALLINT,
    TRUDOUSTR_LV_112               DOUBLE PRECISION)
AS
    DECLARE VARIABLE DOK_VID SMALLINT;
    DECLARE VARIABLE PRILOG_DANE SMALLINT;
    DECLARE VARIABLE DEKL_BANK SMALLINT;
    DECLARE VARIABLE PORED SMALLINT;
    DECLARE VARIABLE GRAGDANSTVO INTEGER;
    DECLARE VARIABLE BIC VARCHAR(8);
    DECLARE VARIABLE SMETKA VARCHAR(22);
    DECLARE VARIABLE CHAS DOUBLE PRECISION;
    DECLARE VARIABLE I SMALLINT;
    DECLARE VARIABLE T_GGGGMM VARCHAR(6);
    DECLARE VARIABLE T_OT SMALLINT;
    DECLARE VARIABLE T_DO SMALLINT;
    DECLARE VARIABLE T_DNI SMALLINT;
    DECLARE VARIABLE T_CHAS SMALLINT;
    DECLARE VARIABLE T_RV SMALLINT;
BEGIN
    FOR SELECT B.SHIFYR, P.EGN, P.KOD_GRAGDANSTVO, P.IME, P.PREZ, P.FAM, B.DOK_VID,
               B.DOK_PRILOGENIE_DANE,
               COALESCE(B.BOLN_SERIA, '') || COALESCE(B.BOLN_GGGG, '') || COALESCE(B.BOLN_NUM, ''),
               B.DOK_DATA_OT, B.DOK_DATA_DO, B.PRILOG_DOK_BROI, B.PRILOG_DOK_KODOVE,
               B.DEKL_BANK_SM_DANE, K.BIC, P.SMETKA, B.BOLN_DATA_IZD, B.BOLN_DATA_POLUCHEN,
               B.BOLN_PORED, P.KOD_OSIGUREN, P.OZM_DANE, B.OSIG_STAG_BOLN_DANE,
               B.OSIG_STAG_BOLN_DATA, B.OSIG_STAG_MAICH_DANE, B.OSIG_STAG_MAICH_DATA, P.UVO_DATE,
               B.TRUDOUSTR_DATA, B.TRUDOUSTR_ZAP_N, B.TRUDOUSTR_ZAP_DATA, B.MARKER_VYZNAGR,
               B.TRUDOUSTR_LV, COALESCE(R.RABVR_CHAS, 8)
        FROM BOLN2007 B
        LEFT JOIN PERSONAL P ON P.SHIFYR = B.SHIFYR
        LEFT JOIN BANKA K ON K.NUMBANKA = P.NUMBANKA
        LEFT JOIN RABVREME R ON R.NUM_RABVR = P.NUM_RABVR
        WHERE B.NUMFIRMA = :NUMFIRMA
          AND B.SHIFYR BETWEEN :SHIFYR_OT AND :SHIFYR_DO
          AND B.DOK_DATA_OT BETWEEN :BOLN_DATE_OT AND :BOLN_DATE_DO
        ORDER BY B.DOK_DATA_OT, B.SHIFYR, B.AUTONUM
        INTO :SHIFYR, :EGN_LNCH_4, :GRAGDANSTVO, :IME_6, :PREZ_7, :FAM_8, :DOK_VID,
             :PRILOG_DANE, :NUM_BOLN_LIST_11,
             :DOK_DATA_OT_12_13_14, :DOK_DATA_DO_15_16_17, :PRILOG_DOK_BROI_18, :PRILOG_DOK_KODOVE_19,
             :DEKL_BANK, :BIC, :SMETKA, :DOK_DATA_IZD_23_24_25, :DOK_DATA_PREDST_27_28_29,
             :PORED, :KODVIDOSIG_32, :OSIG_OZM_DANE_33, :OSIG_STAG_BOLN_DANE_34,
             :OSIG_STAG_BOLN_DATA_35_36_37, :OSIG_STAG_MAICH_DANE_38, :OSIG_STAG_MAICH_DATA_39_40_41, :UVO_DATE_42_43_44,
             :TRUDOUSTR_DATA_104_105_106, :TRUDOUSTR_ZAP_N_107, :TRUDOUSTR_ZAP_DATA_108_109_110, :MARKER_VYZNAGR_111,
             :TRUDOUSTR_LV_112, :CHAS
    DO
    BEGIN
        FLAG_EGN_LNCH_5 = IIF(COALESCE(GRAGDANSTVO, 1) = 1, 0, 1);
        DOK_VID_9 = CASE
                        WHEN DOK_VID BETWEEN 1 AND 7 THEN 0
                        WHEN DOK_VID = 12 THEN 1
                        WHEN DOK_VID IN (8, 13) THEN 2
                        WHEN DOK_VID = 15 THEN 6
                        WHEN DOK_VID = 16 THEN 7
                        ELSE 3
                    END;
        DOK_VID_9_0 = IIF(DOK_VID_9 = 0, 1, NULL);
        PRILOG_DOK_BROI_18_0 = IIF(DOK_VID_9 = 0, PRILOG_DOK_BROI_18, NULL);
        DOK_VID_9_1 = IIF(DOK_VID_9 = 1, 1, NULL);
        PRILOG_DOK_BROI_18_1 = IIF(DOK_VID_9 = 1, PRILOG_DOK_BROI_18, NULL);
        DOK_VID_9_2 = IIF(DOK_VID_9 = 2, 1, NULL);
        PRILOG_DOK_BROI_18_2 = IIF(DOK_VID_9 = 2, PRILOG_DOK_BROI_18, NULL);
        DOK_VID_9_3 = IIF(DOK_VID_9 = 3, 1, NULL);
        PRILOG_DOK_BROI_18_3 = IIF(DOK_VID_9 = 3, PRILOG_DOK_BROI_18, NULL);
        DOK_VID_9_6 = IIF(DOK_VID_9 = 6, 1, NULL);
        PRILOG_DOK_BROI_18_6 = IIF(DOK_VID_9 = 6, PRILOG_DOK_BROI_18, NULL);
        DOK_VID_9_7 = IIF(DOK_VID_9 = 7, 1, NULL);
        PRILOG_DOK_BROI_18_7 = IIF(DOK_VID_9 = 7, PRILOG_DOK_BROI_18, NULL);
        DOK_PRILOGENIE_DANE_10 = IIF(PRILOG_DANE = 1, '1', NULL);
        IF (DEKL_BANK = 1) THEN
        BEGIN
            DEKL_BANK_SM_DANE_20 = 0;
            BANKA_BIC_21 = BIC;
            BANKA_SMETKA_NUM_22 = SMETKA;
        END
        ELSE
        BEGIN
            DEKL_BANK_SM_DANE_20 = 2;
            BANKA_BIC_21 = NULL;
            BANKA_SMETKA_NUM_22 = NULL;
        END
        VHOD_NUM_PREDST_26 = NULL;
        DATE_PREK_OSIG_45_46_47 = NULL;
        BROI_PRILOG15_30 = IIF(DOK_VID_9 = 0, 1, NULL);
        POREDNUM_PRILOG15_31 = IIF(DOK_VID_9 = 0, PORED, NULL);
        GGGGMM_1_T4_48_49 = NULL; DEN_OT_1_50 = NULL; DEN_DO_1_51 = NULL;
        DOK_DNI_1_52 = NULL; DOK_CHAS_1_53 = NULL; RABVRCHAS_1_54 = NULL;
        GGGGMM_2_T4_55_56 = NULL; DEN_OT_2_57 = NULL; DEN_DO_2_58 = NULL;
        DOK_DNI_2_59 = NULL; DOK_CHAS_2_60 = NULL; RABVRCHAS_2_61 = NULL;
        GGGGMM_3_T4_62_63 = NULL; DEN_OT_3_64 = NULL; DEN_DO_3_65 = NULL;
        DOK_DNI_3_66 = NULL; DOK_CHAS_3_67 = NULL; RABVRCHAS_3_68 = NULL;
        GGGGMM_4_T4_69_70 = NULL; DEN_OT_4_71 = NULL; DEN_DO_4_72 = NULL;
        DOK_DNI_4_73 = NULL; DOK_CHAS_4_74 = NULL; RABVRCHAS_4_75 = NULL;
        GGGGMM_5_T4_76_77 = NULL; DEN_OT_5_78 = NULL; DEN_DO_5_79 = NULL;
        DOK_DNI_5_80 = NULL; DOK_CHAS_5_81 = NULL; RABVRCHAS_5_82 = NULL;
        GGGGMM_6_T4_83_84 = NULL; DEN_OT_6_85 = NULL; DEN_DO_6_86 = NULL;
        DOK_DNI_6_87 = NULL; DOK_CHAS_6_88 = NULL; RABVRCHAS_6_89 = NULL;
        GGGGMM_7_T4_90_91 = NULL; DEN_OT_7_92 = NULL; DEN_DO_7_93 = NULL;
        DOK_DNI_7_94 = NULL; DOK_CHAS_7_95 = NULL; RABVRCHAS_7_96 = NULL;
        GGGGMM_8_T4_97_98 = NULL; DEN_OT_8_99 = NULL; DEN_DO_8_100 = NULL;
        DOK_DNI_8_101 = NULL; DOK_CHAS_8_102 = NULL; RABVRCHAS_8_103 = NULL;
        I = 0;
        FOR SELECT FIRST 8 N.GGGGMM, N.DEN_OT, N.DEN_DO, N.DOK_DNI
            FROM BOLN2007_NOI N
            WHERE N.SHIFYR = :SHIFYR AND N.DOK_DATA_OT = :DOK_DATA_OT_12_13_14
            ORDER BY N.GGGGMM, N.DEN_OT
            INTO :T_GGGGMM, :T_OT, :T_DO, :T_DNI
        DO
        BEGIN
            I = I + 1;
            T_CHAS = T_DNI * CHAS;
            T_RV = CHAS;
            IF (I = 1) THEN
            BEGIN
                GGGGMM_1_T4_48_49 = T_GGGGMM; DEN_OT_1_50 = T_OT; DEN_DO_1_51 = T_DO;
                DOK_DNI_1_52 = T_DNI; DOK_CHAS_1_53 = T_CHAS; RABVRCHAS_1_54 = T_RV;
            END
            ELSE IF (I = 2) THEN
            BEGIN
                GGGGMM_2_T4_55_56 = T_GGGGMM; DEN_OT_2_57 = T_OT; DEN_DO_2_58 = T_DO;
                DOK_DNI_2_59 = T_DNI; DOK_CHAS_2_60 = T_CHAS; RABVRCHAS_2_61 = T_RV;
            END
            ELSE IF (I = 3) THEN
            BEGIN
                GGGGMM_3_T4_62_63 = T_GGGGMM; DEN_OT_3_64 = T_OT; DEN_DO_3_65 = T_DO;
                DOK_DNI_3_66 = T_DNI; DOK_CHAS_3_67 = T_CHAS; RABVRCHAS_3_68 = T_RV;
            END
            ELSE IF (I = 4) THEN
            BEGIN
                GGGGMM_4_T4_69_70 = T_GGGGMM; DEN_OT_4_71 = T_OT; DEN_DO_4_72 = T_DO;
                DOK_DNI_4_73 = T_DNI; DOK_CHAS_4_74 = T_CHAS; RABVRCHAS_4_75 = T_RV;
            END
            ELSE IF (I = 5) THEN
            BEGIN
                GGGGMM_5_T4_76_77 = T_GGGGMM; DEN_OT_5_78 = T_OT; DEN_DO_5_79 = T_DO;
                DOK_DNI_5_80 = T_DNI; DOK_CHAS_5_81 = T_CHAS; RABVRCHAS_5_82 = T_RV;
            END
            ELSE IF (I = 6) THEN
            BEGIN
                GGGGMM_6_T4_83_84 = T_GGGGMM; DEN_OT_6_85 = T_OT; DEN_DO_6_86 = T_DO;
                DOK_DNI_6_87 = T_DNI; DOK_CHAS_6_88 = T_CHAS; RABVRCHAS_6_89 = T_RV;
            END
            ELSE IF (I = 7) THEN
            BEGIN
                GGGGMM_7_T4_90_91 = T_GGGGMM; DEN_OT_7_92 = T_OT; DEN_DO_7_93 = T_DO;
                DOK_DNI_7_94 = T_DNI; DOK_CHAS_7_95 = T_CHAS; RABVRCHAS_7_96 = T_RV;
            END
            ELSE IF (I = 8) THEN
            BEGIN
                GGGGMM_8_T4_97_98 = T_GGGGMM; DEN_OT_8_99 = T_OT; DEN_DO_8_100 = T_DO;
                DOK_DNI_8_101 = T_DNI; DOK_CHAS_8_102 = T_CHAS; RABVRCHAS_8_103 = T_RV;
            END
        END
        SUSPEND;
    END
END^

SET TERM ; ^
