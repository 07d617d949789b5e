/*
 * Turns the payroll views and the two recap lists into xlsx::Table values: a list of columns, each
 * with its name, title and cell kind, plus rows of QVariants in the same order. Empty texts and
 * absent optional numbers become null QVariants, so those cells stay blank instead of showing zero
 * or an empty string.
 */
#include "documents/documents_export.h"

#include "documents/view_columns.h"

namespace kolv::documents {

using kolv::xlsx::CellKind;
using kolv::xlsx::Column;
using kolv::xlsx::Table;

namespace {

// An absent value becomes null, while a present 0.0 stays a real zero.
QVariant opt(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

QVariant text(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

// Passes the totals of the same view to viewGridColumns, so the sheet gets the columns the grid
// shows. A name the view lacks (column -1) is skipped.
Table viewSheet(const ViewTable& view) {
    Table t;
    QList<int> indexes;
    // The window's columns under its titles.
    for (const QString& name : viewGridColumns(view, ViewTotals(view))) {
        const int c = view.column(name);
        if (c < 0)
            continue;
        indexes.append(c);
        // A numeric column is a number (amounts "0.00" by their value); any other stays text,
        // so that a personal number keeps its leading zero.
        const bool numeric = c < view.numeric.size() && view.numeric.at(c);
        t.columns.append({name, viewColumnTitle(name), numeric ? CellKind::Auto : CellKind::Text});
    }
    // Reuses the indexes gathered in the column loop, so each cell sits under its title. r.value()
    // gives null for a row shorter than the index.
    for (const QVariantList& r : view.rows) {
        QVariantList row;
        row.reserve(indexes.size());
        for (const int c : indexes)
            row.append(r.value(c));
        t.rows.append(row);
    }
    return t;
}

Table accrualRecapSheet(const QList<RecapLine>& lines) {
    Table t;
    t.columns = {{QStringLiteral("REKAPIT_IME"), QStringLiteral("Наименование"), CellKind::Text},
                 {QStringLiteral("REKAPIT_ST"), QStringLiteral("Лв."), CellKind::Money},
                 {QStringLiteral("REKAPIT_KOLICH"), QStringLiteral("Колич."), CellKind::Number},
                 {QStringLiteral("NUM_MKA"), QStringLiteral("Мка"), CellKind::Number}};
    for (const RecapLine& l : lines)
        t.rows.append({text(l.name), opt(l.amount), opt(l.quantity), l.unit});
    return t;
}

Table contributionRecapSheet(const QList<ContributionLine>& lines) {
    Table t;
    t.columns = {{QStringLiteral("PARAGRAF"), QStringLiteral("Параграф"), CellKind::Text},
                 {QStringLiteral("REKAPIT_IME"), QStringLiteral("Осигуровка - име "), CellKind::Text},
                 {QStringLiteral("LICE_ST"), QStringLiteral("Сума-лице"), CellKind::Money},
                 {QStringLiteral("RAB_ST"), QStringLiteral("Сума работод."), CellKind::Money},
                 {QStringLiteral("SUMLICE_RAB"), QStringLiteral("Общо"), CellKind::Money},
                 {QStringLiteral("OSIG_AVANS"), QStringLiteral("Осиг. аванс"), CellKind::Money},
                 {QStringLiteral("OSIG_OSTAT"), QStringLiteral("Разлика"), CellKind::Money}};
    for (const ContributionLine& l : lines)
        t.rows.append({text(l.paragraf), text(l.name), opt(l.lice), opt(l.rab), opt(l.total), opt(l.advance),
                       opt(l.rest)});
    return t;
}

} // namespace kolv::documents
