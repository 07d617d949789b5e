#pragma once
// A report template as data: page geometry, the views and the data connections they read, and
// the bands of positioned items. Templates live as XML files compiled into the program
// (":/templates/NAME.xml") and are read by loadTemplate.
//
// The XML format (lengths in millimetres, font sizes in points):
//   <report project="RvPr..." report="Pr..." engine="RvSystemPortret|RvSystemLandSkape" title="...">
//     <view name="V" connection="RvDtS..."/>           a view reads one data connection
//     <page margin-left=".." margin-top=".." margin-right=".." margin-bottom=".." font-size=".."
//           regions="1|2"/>                            2: the page holds the content twice
//     <header height="..">ITEMS</header>              printed at the top of every page
//     <band height="..">ITEMS</band>                  printed once, at its place in the order
//     <band view="V" height="..">ITEMS</band>         printed once per row of V
//     <footer height="..">ITEMS</footer>              printed at the bottom of every page
//   </report>
//   ITEMS: <text x y w h align bold size>fixed text</text>, <data ...>expression</data> (one line),
//   <memo ...>expression</memo> (wrapped within w), <line x y x2 y2 width/>.
//
// Blocks kept on one page: a band with a view may carry keep-together="1". Its rows then print in
// blocks: with group="FIELD", each run of consecutive rows with the same value of FIELD is a
// block (the data connection orders the rows so that a block's rows follow one another);
// without group, all the band's rows are one block. A block that does not fit on the rest of the
// page starts on the next page. A block taller than a whole page starts on a fresh page and
// breaks between its rows where the page ends. PIVar.N1 keeps counting rows, not blocks.
#include "export/report_expr.h"

#include <QList>
#include <QString>

namespace kolv::report {

enum class Orientation { Portrait, Landscape };

// The two engines: A4 portrait and A4 landscape.
inline constexpr const char* kEnginePortrait = "RvSystemPortret";
inline constexpr const char* kEngineLandscape = "RvSystemLandSkape";

enum class ItemKind {
    Text, // fixed text
    Data, // expression, printed on one line
    Memo, // expression, printed over several lines within the item's width
    Line, // a rule from (x, y) to (x2, y2)
};

enum class HAlign { Left, Center, Right };

// One item of a band. Geometry in millimetres, relative to the band's top-left corner.
struct ReportItem {
    ItemKind kind = ItemKind::Text;
    double x = 0, y = 0, w = 0, h = 0; // h = 0: one line of the item's font
    double x2 = 0, y2 = 0, penWidth = 0.2;
    QString text;    // literal of Text; source of the expression of Data and Memo
    Expression expr; // Data and Memo
    HAlign align = HAlign::Left;
    bool bold = false;
    double fontSize = 0; // points; 0 = the page's size
};

enum class BandKind { PageHeader, Body, PageFooter };

// Body bands print in order; a body band with a view repeats per row of that view, one without
// a view prints once. Header and footer print on every page.
struct ReportBand {
    BandKind kind = BandKind::Body;
    QString view;
    double height = 0;
    bool keepTogether = false; // the view's rows print in blocks kept on one page
    QString group;             // upper case; the field whose runs of equal values form the blocks
    QList<ReportItem> items;
};

// A view reads the rows of one data connection by name.
struct ReportView {
    QString name;
    QString connection;
};

struct ReportTemplate {
    QString project; // "RvPrPersFirma"
    QString report;  // "PrPersonalFirma"
    QString engine;  // kEnginePortrait or kEngineLandscape
    QString title;   // window and PDF title
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 15, marginTop = 12, marginRight = 12, marginBottom = 12;
    // 2: the page is split into two regions one above the other, each printing the same content.
    int regions = 1;
    double fontSize = 9;
    QList<ReportView> views;
    QList<ReportBand> bands;

    const ReportView* view(const QString& name) const;
};

// A4 in millimetres for the orientation.
double pageWidthMm(Orientation o);
double pageHeightMm(Orientation o);

// Reads a template from XML text. On error returns false and says why (element and line).
bool parseTemplate(const QByteArray& xml, ReportTemplate* out, QString* error);

// Loads the template held in the program under its project name ("RvPrPersFirma").
bool loadTemplate(const QString& project, ReportTemplate* out, QString* error);

// Project names of all templates held in the program, sorted.
QStringList templateNames();

} // namespace kolv::report
