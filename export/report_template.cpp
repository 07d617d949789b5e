/*
 * Reads report templates from XML into ReportTemplate. Reader walks the document once: read takes
 * the report attributes and then each top-level child in order, and readItems takes the items of
 * each band. Any problem stops reading at once with a message prefixed by the current XML line.
 * parseTemplate fills its output only on success, loadTemplate reads a template from the program's
 * resources by project name, and templateNames lists those names.
 */
#include "export/report_template.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace kolv::report {

// Names match regardless of case. If names repeat, the first view in the list wins.
const ReportView* ReportTemplate::view(const QString& name) const {
    for (const ReportView& v : views)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

double pageWidthMm(Orientation o) {
    return o == Orientation::Portrait ? 210.0 : 297.0;
}
double pageHeightMm(Orientation o) {
    return o == Orientation::Portrait ? 297.0 : 210.0;
}

namespace {

class Reader {
public:
    explicit Reader(const QByteArray& xml) : xml_(xml) {}

    bool read(ReportTemplate* t, QString* error) {
        // The root must be <report>, and any attribute that is missing reads as an empty string.
        if (!xml_.readNextStartElement() || xml_.name() != u"report")
            return fail(QStringLiteral("<report> expected"), error);
        const auto a = xml_.attributes();
        t->project = a.value("project"_L1).toString();
        t->report = a.value("report"_L1).toString();
        t->engine = a.value("engine"_L1).toString();
        t->title = a.value("title"_L1).toString();
        // Any engine value other than the two known names fails, including a missing one.
        if (t->engine == QLatin1String(kEnginePortrait))
            t->orientation = Orientation::Portrait;
        else if (t->engine == QLatin1String(kEngineLandscape))
            t->orientation = Orientation::Landscape;
        else
            return fail(QStringLiteral("unknown engine '%1'").arg(t->engine), error);
        if (t->project.isEmpty())
            return fail(QStringLiteral("project missing"), error);
        // readNextStartElement stops at the parent's end tag, so this loop visits only the direct
        // children of <report>.
        while (xml_.readNextStartElement()) {
            const QStringView n = xml_.name();
            if (n == u"view") {
                // Bands check their view while parsing, so a view must come before any band that
                // names it in the file.
                ReportView v{attr("name"_L1), attr("connection"_L1)};
                if (v.name.isEmpty() || v.connection.isEmpty())
                    return fail(QStringLiteral("view needs name and connection"), error);
                t->views.append(v);
                // Skipping to the end tag lets the next readNextStartElement reach the following
                // sibling.
                xml_.skipCurrentElement();
            } else if (n == u"page") {
                t->marginLeft = num("margin-left"_L1, t->marginLeft);
                t->marginTop = num("margin-top"_L1, t->marginTop);
                t->marginRight = num("margin-right"_L1, t->marginRight);
                t->marginBottom = num("margin-bottom"_L1, t->marginBottom);
                // regions falls back to 1, not to the current value, so a second <page> without
                // the attribute resets it.
                t->regions = int(num("regions"_L1, 1));
                t->fontSize = num("font-size"_L1, t->fontSize);
                if (t->regions != 1 && t->regions != 2)
                    return fail(QStringLiteral("regions must be 1 or 2"), error);
                xml_.skipCurrentElement();
            } else if (n == u"header" || n == u"band" || n == u"footer") {
                ReportBand b;
                b.kind = n == u"header" ? BandKind::PageHeader
                                        : (n == u"footer" ? BandKind::PageFooter : BandKind::Body);
                b.view = attr("view"_L1);
                b.height = num("height"_L1, 0);
                // Only "1" or "true" count as set; any other value, such as "yes", reads as false.
                b.keepTogether = attr("keep-together"_L1) == u"1" || attr("keep-together"_L1) == u"true";
                // Upper-cased to match the column keys that dataSetFromQuery produces.
                b.group = attr("group"_L1).toUpper();
                if (!b.view.isEmpty() && !t->view(b.view))
                    return fail(QStringLiteral("band of unknown view '%1'").arg(b.view), error);
                if ((b.keepTogether || !b.group.isEmpty()) && (b.kind != BandKind::Body || b.view.isEmpty()))
                    return fail(QStringLiteral("keep-together and group need a band with a view"), error);
                if (!b.group.isEmpty() && !b.keepTogether)
                    return fail(QStringLiteral("group needs keep-together=\"1\""), error);
                // readItems reads up to the band's end tag, so no skip is needed here.
                if (!readItems(&b, error))
                    return false;
                t->bands.append(b);
            } else {
                return fail(QStringLiteral("unknown element <%1>").arg(n), error);
            }
        }
        if (xml_.hasError())
            return fail(xml_.errorString(), error);
        return true;
    }

private:
    QString attr(QLatin1StringView name) const { return xml_.attributes().value(name).toString(); }

    // An absent or empty attribute quietly returns def. A present value that is not a number also
    // returns def, but records its message in bad_, which readItems checks after each item.
    double num(QLatin1StringView name, double def) {
        const QStringView v = xml_.attributes().value(name);
        if (v.isEmpty())
            return def;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            bad_ = QStringLiteral("attribute %1 is not a number").arg(name);
        return ok ? d : def;
    }

    bool readItems(ReportBand* b, QString* error) {
        while (xml_.readNextStartElement()) {
            const QStringView n = xml_.name();
            ReportItem it;
            // Every item reads all common attributes first, so a <line> with w or bold simply
            // carries them.
            it.x = num("x"_L1, 0);
            it.y = num("y"_L1, 0);
            it.w = num("w"_L1, 0);
            it.h = num("h"_L1, 0);
            it.bold = attr("bold"_L1) == u"1" || attr("bold"_L1) == u"true";
            it.fontSize = num("size"_L1, 0);
            const QString align = attr("align"_L1);
            it.align =
                align == u"center" ? HAlign::Center : (align == u"right" ? HAlign::Right : HAlign::Left);
            if (n == u"line") {
                it.kind = ItemKind::Line;
                // A line's end point defaults to its start, so x="0" y="5" x2="100" draws a
                // horizontal rule at y 5.
                it.x2 = num("x2"_L1, it.x);
                it.y2 = num("y2"_L1, it.y);
                it.penWidth = num("width"_L1, it.penWidth);
                xml_.skipCurrentElement();
            } else if (n == u"text" || n == u"data" || n == u"memo") {
                it.kind = n == u"text" ? ItemKind::Text : (n == u"data" ? ItemKind::Data : ItemKind::Memo);
                // readElementText reads up to the item's end tag, leaving the reader ready for the
                // next sibling.
                it.text = xml_.readElementText();
                // Only data and memo content is an expression and must parse now; text content
                // stays literal.
                if (it.kind != ItemKind::Text) {
                    QString why;
                    if (!parseExpression(it.text, &it.expr, &why))
                        return fail(QStringLiteral("expression \"%1\": %2").arg(it.text, why), error);
                }
            } else {
                return fail(QStringLiteral("unknown item <%1>").arg(n), error);
            }
            // bad_ is never cleared, so a bad number fails at the first item checked after it.
            if (!bad_.isEmpty())
                return fail(bad_, error);
            b->items.append(it);
        }
        // fail returns false, so an error in the stream makes the whole expression false.
        return !xml_.hasError() || fail(xml_.errorString(), error);
    }

    bool fail(const QString& why, QString* error) const {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(why);
        return false;
    }

    QXmlStreamReader xml_;
    QString bad_;
};

} // namespace

bool parseTemplate(const QByteArray& xml, ReportTemplate* out, QString* error) {
    // Parsing into a local leaves *out unchanged when reading fails.
    ReportTemplate t;
    Reader r(xml);
    if (!r.read(&t, error))
        return false;
    *out = std::move(t);
    return true;
}

bool loadTemplate(const QString& project, ReportTemplate* out, QString* error) {
    QFile f(QStringLiteral(":/templates/%1.xml").arg(project));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Няма шаблон ") + project;
        return false;
    }
    QString why;
    if (!parseTemplate(f.readAll(), out, &why)) {
        if (error)
            *error = project + QStringLiteral(": ") + why;
        return false;
    }
    return true;
}

QStringList templateNames() {
    QStringList names;
    const QStringList files =
        QDir(QStringLiteral(":/templates")).entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString& f : files)
        names << f.chopped(4);
    names.sort();
    return names;
}

} // namespace kolv::report
