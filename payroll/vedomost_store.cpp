#include "payroll/vedomost_store.h"

#include "core/money.h"
#include "payroll/pass.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <initializer_list>
#include <map>

namespace kolv::payroll {

namespace {

int wholeNumber(double v) {
    return static_cast<int>(std::lround(v));
}

bool oneOf(int v, std::initializer_list<int> set) {
    for (int x : set)
        if (x == v)
            return true;
    return false;
}

QVariant opt(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant opt(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant optWhole(const std::optional<double>& v) {
    return v ? QVariant(wholeNumber(*v)) : QVariant();
}

double money(const std::optional<double>& v) {
    return v ? roundMoney(*v) : 0.0;
}

bool fail(const QSqlQuery& q, QString* error) {
    if (error)
        *error = q.lastError().text();
    return false;
}
bool failText(const QString& text, QString* error) {
    if (error)
        *error = text;
    return false;
}

// Deduction-line codes and the fund column pair each fills.
struct FundColumns {
    int numUdr;
    const char* l;
    const char* r;
};
constexpr FundColumns kFunds[] = {
    {1, "F_PENSL", "F_PENSR"},
    {19, "F_PENSL_222_1", "F_PENSR_222_1"},
    {18, "F_PENS_UCHITELL", "F_PENS_UCHITELR"},
    {2, "F_OZML", "F_OZMR"},
    {3, "F_BEZRL", "F_BEZRR"},
    {4, "F_ZOVL", "F_ZOVR"},
    {5, "F_DZPO_UPFL", "F_DZPO_UPFR"},
    {6, "F_DZPO_PPFL", "F_DZPO_PPFR"},
    {7, "F_TZPBL", "F_TZPBR"},
    {8, "F_GVRSL", "F_GVRSR"},
    {9, "F_PENS_SRL", "F_PENS_SRR"},
    {10, "F_DZPO_UPF_SRL", "F_DZPO_UPF_SRR"},
    {11, "F_ZOV_SRL", "F_ZOV_SRR"},
    {12, "F_DOOL", "F_DOOR"},
};

const QStringList kStringColumns = {QStringLiteral("GGGGMM"), QStringLiteral("EGN"), QStringLiteral("IME"),
                                    QStringLiteral("PREZ"), QStringLiteral("FAM")};

} // namespace

const QStringList& vedomostColumns() {
    static const QStringList cols =
        QStringLiteral("NUMFIRMA GGGGMM SHIFYR EGN IME PREZ FAM NUM_CEH NUM_ZVENO NUM_SMIANA NUM_DLYGNOST "
                       "NUM_STATNO NUM_STATNO_GR NUM_SCHET NUM_SCHET_GR NUM_KAT_PERS KAT_PENS MIN_OSIG_PRAG "
                       "ZAPLATA NUM_RABVR PENSIONER_DANE INVALID_DA_NE VID_OSIGUREN_12 OSIGDOH_DR_RAB "
                       "PR60_SL59 OTRAB_DNI NORMAVR_CHASA NORMAVR_DNI OSN_TRUD OTRAB_CHASA PR_VR_ST "
                       "PR_VR_PROC NOST_TR_ST NOST_TR_CHASA NOST_TR_ST_UV NOST_TR_CHASA_UV RAB_PRAZNIK_ST "
                       "RAB_PRAZNIK_CHASA MAICH_PL_ST MAICH_PL_DNI MAICH_NPL_DNI SAMOOTL_DNI SUM_FRZ "
                       "SUM_DRN_RAB SUM_DOO SUM_BOLN_MAICH SUM_FSR SUMOBEZST_OBL SUM_NACH OSIG_DOHOD "
                       "DAN_OSNOVA SRDNBRUT_BOLN_D1 F_PENSL F_PENSR F_PENSL_222_1 F_PENSR_222_1 "
                       "F_PENS_UCHITELL F_PENS_UCHITELR F_OZML F_OZMR F_BEZRL F_BEZRR F_ZOVL F_ZOVR "
                       "F_DZPO_UPFL F_DZPO_UPFR F_DZPO_PPFL F_DZPO_PPFR F_TZPBL F_TZPBR F_GVRSL F_GVRSR "
                       "F_PENS_SRL F_PENS_SRR F_DZPO_UPF_SRL F_DZPO_UPF_SRR F_ZOV_SRL F_ZOV_SRR F_DOOL "
                       "F_DOOR F_ZOV_NEPLOTPL F_ZOV_NEPLOTPR F_ZOV_NEPLOTP_RABL F_ZOV_NEPLOTP_RABR "
                       "DANYK_FL UDR_LICE UDR_RABOTOD SUMA_ZAPOL")
            .split(u' ');
    return cols;
}

QStringList detailColumns(DetailTable t) {
    switch (t) {
    case DetailTable::IzvTr:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("NVID_IZV_TRUD"), QStringLiteral("IZV_TR_CHASA"),
                QStringLiteral("IZV_TR_ST")};
    case DetailTable::Otp:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("NVID_OTP"), QStringLiteral("DNI_OTP"),
                QStringLiteral("SUMA_OTP"), QStringLiteral("GOD_OTP")};
    case DetailTable::Boln:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("VID_BOLN"), QStringLiteral("NUM_PLATEC"),
                QStringLiteral("DNI_BOLN"), QStringLiteral("SUMA_BOLN")};
    case DetailTable::ObezstDays:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("VID_OBEZST"), QStringLiteral("DNI_OTP"),
                QStringLiteral("GOD_OTP"), QStringLiteral("SUMA_OTP")};
    case DetailTable::ObezstSalaries:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("VID_OBEZST"), QStringLiteral("BROI_ZAPL"),
                QStringLiteral("SUMA_ZAPL")};
    case DetailTable::DobavkiFsr:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("NUM_FONDSOCRAZH"), QStringLiteral("SUMA_FSR")};
    case DetailTable::Dobavki:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("NUM_DOBAVKA"), QStringLiteral("SUMA_DOBAVKA")};
    case DetailTable::Korekcii:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("NUM_KOREKC"), QStringLiteral("SUMA_KOREKC")};
    case DetailTable::DopUdr:
        return {QStringLiteral("NUM_UDR"), QStringLiteral("NUM_DOP_UDR"), QStringLiteral("SUMA_DOPUDR")};
    }
    return {};
}

QString detailTableName(DetailTable t) {
    switch (t) {
    case DetailTable::IzvTr:
        return QStringLiteral("VEDN_IZV_TR");
    case DetailTable::Otp:
        return QStringLiteral("VEDN_OTP");
    case DetailTable::Boln:
        return QStringLiteral("VEDN_BOLN");
    case DetailTable::ObezstDays:
    case DetailTable::ObezstSalaries:
        return QStringLiteral("VEDN_OBEZST");
    case DetailTable::DobavkiFsr:
        return QStringLiteral("VEDN_DOBAVKI_FSR");
    case DetailTable::Dobavki:
        return QStringLiteral("VEDN_DOBAVKI");
    case DetailTable::Korekcii:
        return QStringLiteral("VEDN_KOREKCII");
    case DetailTable::DopUdr:
        return QStringLiteral("VEDU_DOPUDR");
    }
    return {};
}

namespace {

bool hasNumFirma(DetailTable t) {
    return t == DetailTable::DobavkiFsr || t == DetailTable::Dobavki || t == DetailTable::DopUdr;
}

constexpr DetailTable kAllTables[] = {
    DetailTable::IzvTr,          DetailTable::Otp,        DetailTable::Boln,    DetailTable::ObezstDays,
    DetailTable::ObezstSalaries, DetailTable::DobavkiFsr, DetailTable::Dobavki, DetailTable::Korekcii,
    DetailTable::DopUdr};

} // namespace

int pr60Sl59(const QString& egn) {
    bool ok = false;
    const int yy = egn.left(2).toInt(&ok);
    return egn.size() >= 2 && ok && yy >= 20 && yy <= 59 ? 0 : 1;
}

PersonPayroll mapPayroll(const VedomostPerson& person, const PassInput& in, const PassResult& r) {
    PersonPayroll out;
    out.shifyr = in.person.shifyr;
    out.ggggmm = in.month.ggggmm;
    QVariantHash& v = out.row;
    // Every parameter starts at 0 (texts empty), then is filled.
    for (const QString& c : vedomostColumns())
        v.insert(c, kStringColumns.contains(c) ? QVariant(QString()) : QVariant(0));
    auto set = [&v](const char* col, const QVariant& value) { v.insert(QLatin1String(col), value); };
    const PassPerson& p = in.person;
    set("NUMFIRMA", person.numFirma);
    set("GGGGMM", in.month.ggggmm);
    set("SHIFYR", p.shifyr);
    set("EGN", p.egn);
    set("IME", person.ime);
    set("PREZ", person.prez);
    set("FAM", person.fam);
    set("PR60_SL59", pr60Sl59(p.egn));
    set("NUM_CEH", person.numCeh);
    set("NUM_ZVENO", person.numZveno);
    set("NUM_SMIANA", person.numSmiana);
    set("NUM_DLYGNOST", person.numDlygnost);
    set("NUM_STATNO", person.numStatno);
    set("NUM_STATNO_GR", person.numStatnoGr);
    set("NUM_SCHET", person.numSchet);
    set("NUM_SCHET_GR", person.numSchetGr);
    set("NUM_KAT_PERS", p.numKatPers);
    set("KAT_PENS", p.katPens);
    set("ZAPLATA", p.zaplata);
    set("MIN_OSIG_PRAG", p.katPersPrag.value_or(0));
    set("OTRAB_DNI", wholeNumber(in.f76.otrDni.value_or(0.0)));
    set("NORMAVR_CHASA", p.normaVrChasa);
    set("NORMAVR_DNI", in.month.normVr);
    const RunningSums& s = r.sums;
    set("SUM_DOO", money(s.sumDoo));
    set("SUM_BOLN_MAICH", money(s.sumBolnMaich));
    set("VID_OSIGUREN_12", p.kodOsiguren);
    set("NUM_RABVR", person.numRabvr);
    set("PENSIONER_DANE", p.pensionerDane);
    set("INVALID_DA_NE", p.invalidDaNe);
    set("OSIGDOH_DR_RAB", p.osigDohDrRab);
    set("SUM_FRZ", money(s.sumFrz));
    set("SUM_DRN_RAB", money(s.sumDrRabotod));
    set("SUM_FSR", money(s.sumFsr));
    set("SUMOBEZST_OBL", money(s.sumObezstObl));
    set("SUM_NACH", money(r.sumNach()));
    set("OSIG_DOHOD", money(s.sumOsigDohod));
    set("DAN_OSNOVA", money(s.sumDanOsn));

    // Lines 1-5, 7/20, 8 and 17: the amount and the quantity of the line (the first of its code).
    bool sickLine = false;
    bool line7 = false;
    for (const AccrualLine& a : r.accruals) {
        const double amount = money(a.nachSt);
        const int qty = wholeNumber(a.nachKolich.value_or(0.0));
        switch (a.numNach) {
        case 1:
            set("OSN_TRUD", amount);
            set("OTRAB_CHASA", qty);
            break;
        case 2:
            set("PR_VR_ST", amount);
            set("PR_VR_PROC", a.nachKolich.value_or(0.0));
            break;
        case 3:
            set("NOST_TR_ST", amount);
            set("NOST_TR_CHASA", qty);
            break;
        case 4:
            set("NOST_TR_ST_UV", amount);
            set("NOST_TR_CHASA_UV", qty);
            break;
        case 5:
            set("RAB_PRAZNIK_ST", amount);
            set("RAB_PRAZNIK_CHASA", qty);
            break;
        case 7:
            line7 = true;
            set("MAICH_PL_ST", amount);
            set("MAICH_PL_DNI", qty);
            break;
        case 20:
            // Maternity paid by the institute: only its days are stored.
            if (!line7) {
                set("MAICH_PL_ST", 0.0);
                set("MAICH_PL_DNI", qty);
            }
            break;
        case 8:
            set("MAICH_NPL_DNI", qty);
            break;
        case 17:
            set("SAMOOTL_DNI", qty);
            break;
        case 11:
        case 12:
            sickLine = true;
            break;
        default:
            break;
        }
    }
    set("SRDNBRUT_BOLN_D1", sickLine ? money(r.srDnBrut) : 0.0);

    // Fund pairs, the two unpaid-leave pairs and the tax.
    std::map<int, std::pair<double, double>> funds;
    double neplL = 0, neplR = 0, neplRabL = 0, neplRabR = 0, danyk = 0;
    for (const DeductionLine& d : r.deductions) {
        const double l = d.udrStLice.value_or(0.0);
        const double rr = d.udrStRabotod.value_or(0.0);
        if (d.numUdr == 13) {
            const int k = d.numUdrPodTip.value_or(0);
            if (oneOf(k, {2, 3, 5, 7, 12, 14})) {
                neplL += l;
                neplR += rr;
            } else if (k == 15 || k == 16) {
                neplRabL += l;
                neplRabR += rr;
            } else if (!d.numUdrPodTip && in.f76.maichNpl >= 1) {
                // The unpaid-maternity line: its employer share only.
                neplRabR += rr;
            }
        } else if (d.numUdr == 14) {
            danyk += l;
        } else {
            auto& f = funds[d.numUdr];
            f.first += l;
            f.second += rr;
        }
    }
    for (const FundColumns& f : kFunds) {
        const auto it = funds.find(f.numUdr);
        if (it == funds.end())
            continue;
        set(f.l, roundMoney(it->second.first));
        set(f.r, roundMoney(it->second.second));
    }
    set("F_ZOV_NEPLOTPL", roundMoney(neplL));
    set("F_ZOV_NEPLOTPR", roundMoney(neplR));
    set("F_ZOV_NEPLOTP_RABL", roundMoney(neplRabL));
    set("F_ZOV_NEPLOTP_RABR", roundMoney(neplRabR));
    set("DANYK_FL", roundMoney(danyk));
    set("UDR_LICE", money(r.sumUdrLice()));
    set("UDR_RABOTOD", money(r.sumUdrRabotod()));
    const double net = money(s.sumaPoluch);
    if (net != 0)
        set("SUMA_ZAPOL", net);

    // Detail rows, in the order of the lines.
    for (const AccrualLine& a : r.accruals) {
        const QVariant num = a.numNach;
        const QVariant sub = opt(a.numNachPodTip);
        const QVariant amount = opt(a.nachSt);
        switch (a.numNach) {
        case 6:
            out.details.push_back({DetailTable::IzvTr, {num, sub, optWhole(a.nachKolich), amount}});
            break;
        case 9:
        case 10:
            out.details.push_back(
                {DetailTable::Otp, {num, sub, optWhole(a.nachKolich), amount, opt(a.godOtp)}});
            break;
        case 11:
        case 12:
        case 18:
        case 19:
        case 21: {
            const int platec = a.numNach == 11 || a.numNach == 18 ? 2 : 1;
            out.details.push_back({DetailTable::Boln, {num, sub, platec, optWhole(a.nachKolich), amount}});
            break;
        }
        case 13:
            if (a.numNachPodTip == 1 || a.numNachPodTip == 2)
                out.details.push_back(
                    {DetailTable::ObezstDays, {num, sub, optWhole(a.nachKolich), opt(a.godOtp), amount}});
            else
                out.details.push_back(
                    {DetailTable::ObezstSalaries, {num, sub, optWhole(a.nachKolich), amount}});
            break;
        case 14:
            out.details.push_back({DetailTable::DobavkiFsr, {num, sub, amount}});
            break;
        case 15:
            out.details.push_back({DetailTable::Dobavki, {num, sub, amount}});
            break;
        case 16:
            out.details.push_back({DetailTable::Korekcii, {num, sub, amount}});
            break;
        default:
            break;
        }
    }
    for (const DeductionLine& d : r.deductions)
        if (d.numUdr == 15)
            out.details.push_back({DetailTable::DopUdr, {d.numUdr, opt(d.numUdrPodTip), opt(d.udrStLice)}});

    // The month's sick-pay base row.
    BolnBazaRow& b = out.bolnBaza;
    b.rabDni = in.month.normVr;
    b.otrDni = v.value(QStringLiteral("OTRAB_DNI")).toInt();
    b.bolnDni =
        v.value(QStringLiteral("MAICH_PL_DNI")).toInt() + v.value(QStringLiteral("MAICH_NPL_DNI")).toInt();
    for (const DetailRow& d : out.details) {
        if (d.table == DetailTable::Boln) {
            const int days = d.values.at(3).toInt();
            if (d.values.at(2).toInt() == 1)
                b.bolnDni += days;
            else
                b.bolnDniRabotod += days;
        } else if (d.table == DetailTable::Otp &&
                   oneOf(d.values.at(1).toInt(), {2, 3, 5, 7, 12, 14, 15, 16})) {
            b.neplOtpDni += d.values.at(2).toInt();
        }
    }
    b.btvFrz = p.kodOsiguren == 12 ? v.value(QStringLiteral("OSIG_DOHOD")).toDouble()
                                   : roundMoney(v.value(QStringLiteral("SUM_FRZ")).toDouble() +
                                                v.value(QStringLiteral("SUM_DRN_RAB")).toDouble());
    b.bolnLv = v.value(QStringLiteral("SUM_BOLN_MAICH")).toDouble();
    if (s.sumABolnNoi2007 && *s.sumABolnNoi2007 > 0)
        b.bolnLv = roundMoney(*s.sumABolnNoi2007);
    if (b.neplOtpDni > 0 && b.rabDni > 0)
        b.neplOtpLv = roundMoney(b.neplOtpDni * wholeNumber(in.normiNoi.minZapl) / double(b.rabDni));
    b.dod = v.value(QStringLiteral("DANYK_FL")).toDouble();
    return out;
}

// ---------------------------------------------------------------------------------------------

bool monthLocked(QSqlDatabase db, const QString& ggggmm, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select LOCK_UP from GODMES where GGGGMM = :GGGGMM"));
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    if (!q.exec()) {
        fail(q, error);
        return false;
    }
    return q.next() && q.value(0).toInt() == 1;
}

QString lockedMonthText(const QString& ggggmm) {
    return QStringLiteral(" Месецът %1 е заключен !").arg(ggggmm);
}

struct VedomostWriter::Impl {
    QSqlDatabase db;
    QSqlQuery find, proc, del, boln;
    QSqlQuery detail[std::size(kAllTables)];
    bool prepared = false;
    QString prepareError;

    explicit Impl(QSqlDatabase d) : db(d), find(d), proc(d), del(d), boln(d) {
        for (QSqlQuery& q : detail)
            q = QSqlQuery(d);
    }

    bool prepare(QString* error) {
        if (prepared)
            return true;
        find.setForwardOnly(true);
        if (!find.prepare(QStringLiteral("select AUTONUM from VEDOMOST where GGGGMM = ? and SHIFYR = ?")))
            return fail(find, error);
        QStringList marks;
        for (qsizetype i = 0; i < vedomostColumns().size() + 2; ++i)
            marks << QStringLiteral("?");
        proc.setForwardOnly(true);
        if (!proc.prepare(QStringLiteral("execute procedure ADD_UPD_VEDOMOST_SHIFYR(") + marks.join(u',') +
                          u')'))
            return fail(proc, error);
        if (!del.prepare(QStringLiteral("execute procedure DEL_VEDOMOST_DETAIL(?, ?)")))
            return fail(del, error);
        for (DetailTable t : kAllTables) {
            QStringList cols = detailColumns(t);
            cols.prepend(QStringLiteral("SHIFYR"));
            cols.prepend(QStringLiteral("GGGGMM"));
            if (hasNumFirma(t))
                cols.prepend(QStringLiteral("NUMFIRMA"));
            QStringList q(cols.size(), QStringLiteral("?"));
            QSqlQuery& ins = detail[int(t)];
            if (!ins.prepare(QStringLiteral("insert into ") + detailTableName(t) + u'(' + cols.join(u',') +
                             QStringLiteral(") values (") + q.join(u',') + u')'))
                return fail(ins, error);
        }
        if (!boln.prepare(
                QStringLiteral("insert into BOLN_BAZA (GGGGMM, SHIFYR, RAB_DNI, OTR_DNI, BOLN_DNI, "
                               "BOLN_DNI_RABOTOD, NEPL_OTP_DNI, BTV_FRZ, BOLN_LV, NEPL_OTP_LV, DOD, "
                               "OSIG_VNOS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
            return fail(boln, error);
        prepared = true;
        return true;
    }
};

VedomostWriter::VedomostWriter(QSqlDatabase db) : d(new Impl(db)) {}

VedomostWriter::~VedomostWriter() {
    delete d;
}

bool VedomostWriter::write(const PersonPayroll& p, QString* error, std::optional<int> autonum) {
    if (!d->prepare(error))
        return false;
    if (!autonum) {
        d->find.bindValue(0, p.ggggmm);
        d->find.bindValue(1, p.shifyr);
        if (!d->find.exec())
            return fail(d->find, error);
        if (d->find.next())
            autonum = d->find.value(0).toInt();
        d->find.finish();
    }
    QSqlQuery& proc = d->proc;
    proc.bindValue(0, autonum ? 0 : 1);
    proc.bindValue(1, autonum ? QVariant(*autonum) : QVariant());
    int i = 2;
    for (const QString& c : vedomostColumns())
        proc.bindValue(i++, p.row.value(c));
    if (!proc.exec())
        return fail(proc, error);
    double osigVnos = 0.0;
    if (proc.next())
        osigVnos = proc.value(1).toDouble();
    proc.finish();

    d->del.bindValue(0, p.ggggmm);
    d->del.bindValue(1, p.shifyr);
    if (!d->del.exec())
        return fail(d->del, error);

    const QVariant firm = p.row.value(QStringLiteral("NUMFIRMA"));
    for (const DetailRow& r : p.details) {
        QSqlQuery& ins = d->detail[int(r.table)];
        int k = 0;
        if (hasNumFirma(r.table))
            ins.bindValue(k++, firm);
        ins.bindValue(k++, p.ggggmm);
        ins.bindValue(k++, p.shifyr);
        for (const QVariant& v : r.values)
            ins.bindValue(k++, v);
        if (!ins.exec())
            return fail(ins, error);
    }

    const BolnBazaRow& b = p.bolnBaza;
    QSqlQuery& bq = d->boln;
    const QVariant values[] = {p.ggggmm,  p.shifyr,         b.rabDni,     b.otrDni,
                               b.bolnDni, b.bolnDniRabotod, b.neplOtpDni, b.btvFrz,
                               b.bolnLv,  b.neplOtpLv,      b.dod,        roundMoney(osigVnos)};
    for (int k = 0; k < int(std::size(values)); ++k)
        bq.bindValue(k, values[k]);
    if (!bq.exec())
        return fail(bq, error);
    return true;
}

bool saveVedomost(QSqlDatabase db, const PersonPayroll& p, QString* error) {
    QString err;
    const bool locked = monthLocked(db, p.ggggmm, &err);
    if (!err.isEmpty())
        return failText(err, error);
    if (locked)
        return failText(lockedMonthText(p.ggggmm), error);
    if (!db.transaction())
        return failText(db.lastError().text(), error);
    bool ok = false;
    {
        VedomostWriter w(db);
        ok = w.write(p, error);
    }
    if (ok && db.commit())
        return true;
    if (ok && error)
        *error = db.lastError().text();
    db.rollback();
    return false;
}

bool loadVedomostPersons(QSqlDatabase db, int firm, const QList<int>& shifyrs,
                         QHash<int, VedomostPerson>* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select SHIFYR, NUMFIRMA, IME, PREZ, FAM, NUM_CEH, NUM_ZVENO, NUM_SMIANA, "
                             "NUM_DLYGNOST, NUM_STATNO, NUM_STATNO_GR, NUM_SCHET, NUM_SCHET_GR, NUM_RABVR "
                             "from PERSONAL where NUMFIRMA = :NUMFIRMA"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        const int shifyr = q.value(0).toInt();
        if (!shifyrs.isEmpty() && !shifyrs.contains(shifyr))
            continue;
        VedomostPerson p;
        p.numFirma = q.value(1).toInt();
        p.ime = q.value(2).toString();
        p.prez = q.value(3).toString();
        p.fam = q.value(4).toString();
        p.numCeh = q.value(5).toInt();
        p.numZveno = q.value(6).toInt();
        p.numSmiana = q.value(7).toInt();
        p.numDlygnost = q.value(8).toInt();
        p.numStatno = q.value(9).toInt();
        p.numStatnoGr = q.value(10).toInt();
        p.numSchet = q.value(11).toInt();
        p.numSchetGr = q.value(12).toInt();
        p.numRabvr = q.value(13).toInt();
        out->insert(shifyr, p);
    }
    return true;
}

namespace {

// The pass of one loaded person: empty when it did not run (messages of the pass appended,
// *WHY the reason).
std::optional<PassResult> runPass(const PassInput& in, QStringList* messages, SkipReason* why = nullptr) {
    // A pay kind without a month salary is not computed.
    if (!monthSalary(in.person.numIz4RabVr, in.person.zaplata, in.month.normVrChasa)) {
        if (why)
            *why = SkipReason::NoMonthSalary;
        return std::nullopt;
    }
    PassResult r = calcVedomost(in);
    for (const PassMessage& m : r.messages)
        if (m.kind == PassMessage::Kind::Box && messages && !messages->contains(m.text))
            messages->append(m.text);
    if (r.status != PassStatus::Computed) {
        if (why)
            *why = r.status == PassStatus::NoMonthNorms ? SkipReason::NoMonthNorms : SkipReason::NoCategory;
        return std::nullopt;
    }
    return r;
}

// The sheet's summary is all empty when the person has no Form 76 sheet in the month.
bool hasForm76(const PassForma76& f) {
    return f.otrDni.has_value() || f.otpPl.has_value();
}

QString personName(const VedomostPerson& p) {
    QStringList parts;
    for (const QString& s : {p.ime, p.prez, p.fam})
        if (!s.trimmed().isEmpty())
            parts << s.trimmed();
    return parts.join(u' ');
}

} // namespace

CompanyRunResult writeCompanyPayroll(QSqlDatabase db, int firm, const QString& ggggmm,
                                     const QList<int>& persons, const PassInputLoader& load,
                                     const CompanyRunOptions& options) {
    CompanyRunResult res;
    QHash<int, VedomostPerson> people;
    QHash<int, PassInput> inputs;
    QSet<int> normWarned;
    // The lists the clerk is told of, from the persons the database kept.
    auto summarize = [&] {
        for (int shifyr : std::as_const(res.stored)) {
            // A person without a sheet is told of as such, not again as a norm difference.
            if (!hasForm76(inputs.value(shifyr).f76))
                res.withoutForm76 << shifyr;
            else if (normWarned.contains(shifyr))
                res.normDiffers << shifyr;
        }
        for (const QList<int>& list : {res.withoutForm76, res.normDiffers})
            for (int shifyr : list)
                res.names.insert(shifyr, personName(people.value(shifyr)));
        for (const auto& [shifyr, why] : std::as_const(res.skippedWhy))
            res.names.insert(shifyr, personName(people.value(shifyr)));
    };
    auto stop = [&res, &summarize](const QString& e) {
        summarize();
        res.ok = false;
        res.error = e;
        return res;
    };
    QString err;
    const bool locked = monthLocked(db, ggggmm, &err);
    if (!err.isEmpty())
        return stop(err);
    if (locked)
        return stop(lockedMonthText(ggggmm));

    if (!loadVedomostPersons(db, firm, {}, &people, &err))
        return stop(err);
    // Keys of the rows the month already has.
    QHash<int, int> autonums;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select SHIFYR, AUTONUM from VEDOMOST where GGGGMM = :GGGGMM"));
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        if (!q.exec())
            return stop(q.lastError().text());
        while (q.next())
            autonums.insert(q.value(0).toInt(), q.value(1).toInt());
    }
    // Every input read at once: the loader reads each table once for the whole list.
    if (!load(persons, &inputs, &err))
        return stop(err);

    const int total = int(persons.size());
    const int group = options.groupSize > 0 ? options.groupSize : 1;
    int done = 0;
    for (int start = 0; start < total; start += group) {
        if (options.proceed && !options.proceed())
            break;
        const QList<int> part = persons.mid(start, group);
        if (!db.transaction())
            return stop(db.lastError().text());
        QList<int> storedHere;
        bool failed = false;
        {
            VedomostWriter w(db);
            QSqlQuery sp(db);
            for (int shifyr : part) {
                const auto in = inputs.constFind(shifyr);
                std::optional<PassResult> r;
                SkipReason why = SkipReason::NotFound;
                if (in != inputs.constEnd() && people.contains(shifyr))
                    r = runPass(*in, &res.messages, &why);
                if (!r) {
                    res.skipped << shifyr;
                    res.skippedWhy.append({shifyr, why});
                } else {
                    if (r->normWarning)
                        normWarned.insert(shifyr);
                    const PersonPayroll p = mapPayroll(people.value(shifyr), *in, *r);
                    // A savepoint per person: a failed write takes back only this person.
                    if (!sp.exec(QStringLiteral("savepoint VEDOMOST_LICE"))) {
                        err = sp.lastError().text();
                        failed = true;
                    } else if (!w.write(p, &err,
                                        autonums.contains(shifyr) ? std::optional<int>(autonums.value(shifyr))
                                                                  : std::nullopt)) {
                        sp.exec(QStringLiteral("rollback to savepoint VEDOMOST_LICE"));
                        failed = true;
                    } else {
                        sp.exec(QStringLiteral("release savepoint VEDOMOST_LICE only"));
                        storedHere << shifyr;
                    }
                    if (failed) {
                        res.failedAt = shifyr;
                        break;
                    }
                }
                ++done;
                if (options.progress)
                    options.progress(done, total);
            }
        }
        if (!db.commit()) {
            const QString e = db.lastError().text();
            db.rollback();
            return stop(e);
        }
        res.stored += storedHere;
        if (options.committed)
            options.committed(int(res.stored.size()));
        if (failed)
            return stop(err);
    }
    summarize();
    return res;
}

QString skipReasonText(SkipReason reason) {
    switch (reason) {
    case SkipReason::NoCategory:
        return QStringLiteral("липсва кат.пенсиониране или категория персонал");
    case SkipReason::NoMonthNorms:
        return QStringLiteral("липсва норма време за месеца");
    case SkipReason::NoMonthSalary:
        return QStringLiteral("вид заплащане без месечна заплата");
    case SkipReason::NotFound:
        return QStringLiteral("няма такова лице във фирмата");
    }
    return QString();
}

bool writePersonPayroll(QSqlDatabase db, int firm, int shifyr, const PassInputLoader& load, bool* skipped,
                        QStringList* messages, QString* error) {
    *skipped = false;
    QHash<int, PassInput> inputs;
    if (!load({shifyr}, &inputs, error))
        return false;
    QHash<int, VedomostPerson> people;
    if (!loadVedomostPersons(db, firm, {shifyr}, &people, error))
        return false;
    std::optional<PassResult> r;
    if (inputs.contains(shifyr) && people.contains(shifyr))
        r = runPass(inputs.value(shifyr), messages);
    if (!r) {
        *skipped = true;
        return true;
    }
    return saveVedomost(db, mapPayroll(people.value(shifyr), inputs.value(shifyr), *r), error);
}

namespace {

// Runs F inside one transaction, refused in a locked month.
template <typename F> bool inTransaction(QSqlDatabase db, const QString& ggggmm, QString* error, F&& f) {
    QString err;
    const bool locked = monthLocked(db, ggggmm, &err);
    if (!err.isEmpty())
        return failText(err, error);
    if (locked)
        return failText(lockedMonthText(ggggmm), error);
    if (!db.transaction())
        return failText(db.lastError().text(), error);
    bool ok = false;
    {
        QSqlQuery q(db);
        ok = f(q);
        if (!ok)
            fail(q, error);
    }
    if (ok && db.commit())
        return true;
    if (ok && error)
        *error = db.lastError().text();
    db.rollback();
    return false;
}

} // namespace

bool deletePersonPayroll(QSqlDatabase db, const QString& ggggmm, int shifyr, QString* error) {
    return inTransaction(db, ggggmm, error, [&](QSqlQuery& q) {
        q.prepare(QStringLiteral("delete from VEDOMOST where GGGGMM = :GGGGMM and SHIFYR = :SHIFYR"));
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
        if (!q.exec())
            return false;
        q.prepare(QStringLiteral("execute procedure DEL_VEDOMOST_DETAIL(:GGGGMM, :SHIFYR)"));
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
        return q.exec();
    });
}

bool deleteCompanyPayroll(QSqlDatabase db, int firm, const QString& ggggmm, int* persons, QString* error) {
    return inTransaction(db, ggggmm, error, [&](QSqlQuery& q) {
        q.prepare(QStringLiteral("execute procedure DEL_VEDOMOST_FIRMA(:NUMFIRMA, :GGGGMM)"));
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        if (!q.exec())
            return false;
        if (persons)
            *persons = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        return true;
    });
}

bool deleteAdvancePayroll(QSqlDatabase db, int firm, const QString& ggggmm, int* rows, QString* error) {
    return inTransaction(db, ggggmm, error, [&](QSqlQuery& q) {
        q.prepare(
            QStringLiteral("delete from VEDOMOST_AVANS where NUMFIRMA = :NUMFIRMA and GGGGMM = :GGGGMM"));
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        if (!q.exec())
            return false;
        if (rows)
            *rows = q.numRowsAffected();
        return true;
    });
}

namespace {

bool selectRows(QSqlDatabase db, const QString& sql, const QVariantMap& params, QList<QVariantMap>* out,
                QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return fail(q, error);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        if (sql.contains(it.key()))
            q.bindValue(it.key(), it.value());
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), rec.value(i));
        out->append(row);
    }
    return true;
}

// The payslip inputs of the month for the persons PERSONS selects (a condition on D.SHIFYR),
// added to the entries of OUT by SHIFYR (an entry is made for each person with a payroll row).
bool loadFishInputs(QSqlDatabase db, const QString& persons, const QVariantMap& params,
                    QHash<int, FishInput>* out, QString* error) {
    const QString ggggmm = params.value(QStringLiteral(":GGGGMM")).toString();
    const QString where = QStringLiteral(" where D.GGGGMM = :GGGGMM and ") + persons +
                          QStringLiteral(" order by D.SHIFYR, D.AUTONUM");
    auto entry = [&](int shifyr) -> FishInput& {
        auto it = out->find(shifyr);
        if (it == out->end()) {
            it = out->insert(shifyr, FishInput{});
            it->ggggmm = ggggmm;
            it->shifyr = shifyr;
        }
        return *it;
    };
    auto shifyrOf = [](const QVariantMap& r) { return r.value(QStringLiteral("SHIFYR")).toInt(); };
    QList<QVariantMap> rows;
    if (!selectRows(db, QStringLiteral("select * from VEDOMOST D") + where, params, &rows, error))
        return false;
    for (const QVariantMap& r : std::as_const(rows))
        if (FishInput& f = entry(shifyrOf(r)); f.vedomost.isEmpty())
            f.vedomost = r;
    struct Part {
        QList<QVariantMap> FishInput::*rows;
        QString sql;
    };
    const Part parts[] = {
        {&FishInput::izvTr,
         QStringLiteral("select D.*, T.IME_IZV_TRUD from VEDN_IZV_TR D left join TIP_IZV_TRUD T on "
                        "T.NVID_IZV_TRUD = D.NVID_IZV_TRUD")},
        {&FishInput::otp, QStringLiteral("select D.* from VEDN_OTP D")},
        {&FishInput::boln,
         QStringLiteral("select D.*, T.IME_BOLN, P.IME_PLATEC from VEDN_BOLN D left join TIP_BOLN T on "
                        "T.VID_BOLN = D.VID_BOLN left join VEDN_BOLN_PLATEC P on P.NUM_PLATEC = "
                        "D.NUM_PLATEC")},
        {&FishInput::obezst,
         QStringLiteral("select D.*, V.IME_OBEZST from VEDN_OBEZST D left join OBEZST_VID V "
                        "on V.VID_OBEZST = D.VID_OBEZST")},
        {&FishInput::dobavkiFsr,
         QStringLiteral("select D.*, V.IME_FONDSOCRAZH from VEDN_DOBAVKI_FSR D left join "
                        "VEDN_FONDSOCRAZH V on V.NUM_FONDSOCRAZH = D.NUM_FONDSOCRAZH")},
        {&FishInput::dobavki,
         QStringLiteral("select D.*, V.IME_DOP_VYZN from VEDN_DOBAVKI D left join VEDN_DOP_VYZN V on "
                        "V.NUM_DOP_VYZN = D.NUM_DOBAVKA")},
        {&FishInput::korekcii,
         QStringLiteral("select D.*, V.IME_KOREKC from VEDN_KOREKCII D left join VEDN_KOREKC_IME V "
                        "on V.NUM_KOREKC = D.NUM_KOREKC")},
        {&FishInput::dopUdr,
         QStringLiteral("select D.*, V.IME_DOP_UDR from VEDU_DOPUDR D left join VEDU_DOPUDR_IME V on "
                        "V.NUM_DOP_UDR = D.NUM_DOP_UDR")},
    };
    for (const Part& p : parts) {
        rows.clear();
        if (!selectRows(db, p.sql + where, params, &rows, error))
            return false;
        for (const QVariantMap& r : std::as_const(rows))
            (entry(shifyrOf(r)).*p.rows).append(r);
    }
    const QString group =
        QStringLiteral(" where D.GGGGMM = :GGGGMM and ") + persons + QStringLiteral(" group by D.SHIFYR");
    rows.clear();
    if (!selectRows(db,
                    QStringLiteral("select D.SHIFYR, sum(D.AVANS) as AVANS from VEDOMOST_AVANS D") + group,
                    params, &rows, error))
        return false;
    for (const QVariantMap& r : std::as_const(rows))
        entry(shifyrOf(r)).avans = r.value(QStringLiteral("AVANS")).toDouble();
    rows.clear();
    if (!selectRows(
            db,
            QStringLiteral("select D.SHIFYR, sum(D.GOD_DANYK_KOREKCIA) as K from VEDOMOST_GOD_DANYK D") +
                group,
            params, &rows, error))
        return false;
    for (const QVariantMap& r : std::as_const(rows))
        entry(shifyrOf(r)).godDanykKorekcia = r.value(QStringLiteral("K")).toDouble();

    // The line names and the employer's sick-pay rate, the same for everybody.
    QHash<int, QString> nachIme, udrIme;
    double proc = 0.0;
    rows.clear();
    if (!selectRows(db, QStringLiteral("select NUM_NACH, IME_NACH from VEDN_NACH_IME"), {}, &rows, error))
        return false;
    for (const QVariantMap& r : std::as_const(rows))
        nachIme.insert(r.value(QStringLiteral("NUM_NACH")).toInt(),
                       r.value(QStringLiteral("IME_NACH")).toString());
    rows.clear();
    if (!selectRows(db, QStringLiteral("select NUM_UDR, IME_UDR from VEDU_IME"), {}, &rows, error))
        return false;
    for (const QVariantMap& r : std::as_const(rows))
        udrIme.insert(r.value(QStringLiteral("NUM_UDR")).toInt(),
                      r.value(QStringLiteral("IME_UDR")).toString());
    rows.clear();
    if (!selectRows(db, QStringLiteral("select first 1 PROC_BOLN_FIRMA2007 from NORMI_NOI"), {}, &rows,
                    error))
        return false;
    if (!rows.isEmpty())
        proc = rows.first().value(QStringLiteral("PROC_BOLN_FIRMA2007")).toDouble();
    for (FishInput& f : *out) {
        f.nachIme = nachIme;
        f.udrIme = udrIme;
        f.procBolnFirma2007 = proc;
    }
    return true;
}

} // namespace

bool loadFishInput(QSqlDatabase db, const QString& ggggmm, int shifyr, FishInput* out, QString* error) {
    QHash<int, FishInput> all;
    all.insert(shifyr, FishInput{});
    all[shifyr].ggggmm = ggggmm;
    all[shifyr].shifyr = shifyr;
    if (!loadFishInputs(db, QStringLiteral("D.SHIFYR = :SHIFYR"),
                        {{QStringLiteral(":GGGGMM"), ggggmm}, {QStringLiteral(":SHIFYR"), shifyr}}, &all,
                        error))
        return false;
    *out = all.take(shifyr);
    return true;
}

bool loadMonthFishInputs(QSqlDatabase db, int firm, const QString& ggggmm, QHash<int, FishInput>* out,
                         QString* error) {
    out->clear();
    return loadFishInputs(db,
                          QStringLiteral("D.SHIFYR in (select V.SHIFYR from VEDOMOST V where V.NUMFIRMA = "
                                         ":NUMFIRMA and V.GGGGMM = :GGGGMM)"),
                          {{QStringLiteral(":GGGGMM"), ggggmm}, {QStringLiteral(":NUMFIRMA"), firm}}, out,
                          error);
}

QString askWriteCompanyText(const QString& godMesIme) {
    return QStringLiteral("  Запис на ведомост за м. ") + godMesIme + QStringLiteral(" ?!");
}
QString askDeletePersonText(const QString& ggggmm) {
    return QStringLiteral("  Внимание! Ще бъде изтрита ведомостта на лицето за ") + ggggmm +
           QStringLiteral(" ?");
}
QString askDeleteCompanyText(const QString& ggggmm) {
    return QStringLiteral("  Внимание! Ще бъде изтрита ведомостта за ") + ggggmm + QStringLiteral(" ?");
}
QString askDeleteAdvanceText(const QString& ggggmm) {
    return QStringLiteral("  Внимание! Ще бъде изтрита ведомост-аванс за ") + ggggmm + QStringLiteral(" ?");
}

} // namespace kolv::payroll
