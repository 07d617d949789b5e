/*
 * Shows a PageModel one page at a time in a modal dialog. The dialog owns its own copy of the
 * model and keeps the current page index and the zoom. It hands these to a PreviewPage widget
 * inside a scroll area whenever either changes. The paging buttons and the zoom combo go through
 * setCurrentPage() and setZoom(), which clamp their input and end in updatePage(). Printing and
 * PDF saving pass the whole model to the report renderer and show its error text in a warning box
 * when rendering fails.
 */
#include "ui/form_report_preview.h"

#include "ui/window_fit.h"

#include "export/report_render.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kolv::report {

// The paper of the current page, painted at the preview's zoom.
class PreviewPage : public QWidget {
public:
    explicit PreviewPage(QWidget* parent) : QWidget(parent) {}

    // Keeps a pointer to the dialog's model, not a copy, so the model must live as long as this
    // widget. The fixed size is the page in millimetres times pixels per millimetre: a page 210 mm
    // wide at 96 logical dpi and zoom 1.0 gives int(210 × 3.78) = 793 pixels, and the scroll area
    // scrolls whatever exceeds the window.
    void show(const PageModel* model, int page, double zoom) {
        model_ = model;
        page_ = page;
        const double dpm = dotsPerMm(zoom);
        zoom_ = zoom;
        setFixedSize(int(model->widthMm * dpm), int(model->heightMm * dpm));
        update();
    }

protected:
    // The white sheet is filled even when there is no model or the page index is out of range, so
    // a document with no pages shows a blank sheet.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (model_ && page_ >= 0 && page_ < model_->pages.size())
            paintPage(p, model_->pages.at(page_), dotsPerMm(zoom_));
    }

private:
    // Logical horizontal dpi divided by 25.4 mm per inch, scaled by the zoom; sizing and painting
    // both use it, so the drawing matches the fixed size.
    double dotsPerMm(double zoom) const { return logicalDpiX() / 25.4 * zoom; }

    const PageModel* model_ = nullptr;
    int page_ = 0;
    double zoom_ = 1.0;
};

// The dialog takes the model by value, so MODEL is copied and the caller's object is not needed
// after the call; exec() blocks until the dialog closes.
void previewReport(const PageModel& model, QWidget* parent) {
    TFormReportPreview preview(model, parent);
    preview.exec();
}

} // namespace kolv::report

using namespace kolv::report;

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

TFormReportPreview::TFormReportPreview(PageModel model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
    setObjectName(QStringLiteral("TFormReportPreview"));
    // A model without a title gets the generic caption "Преглед".
    setWindowTitle(model_.title.isEmpty() ? QStringLiteral("Преглед") : model_.title);
    // A page's width and height as far as the screen has room; the page scrolls inside.
    kolv::ui::resizeToScreen(this,
                             model_.orientation == Orientation::Portrait ? QSize(825, 950) : QSize(900, 820));
    kolv::ui::keepOnScreen(this);

    BtnFirst = toolButton(this, "BtnFirst", QStringLiteral("|<"));
    BtnPrior = toolButton(this, "BtnPrior", QStringLiteral("<"));
    BtnNext = toolButton(this, "BtnNext", QStringLiteral(">"));
    BtnLast = toolButton(this, "BtnLast", QStringLiteral(">|"));
    LbPage = new QLabel(this);
    LbPage->setObjectName(QStringLiteral("LbPage"));
    CmbZoom = new QComboBox(this);
    CmbZoom->setObjectName(QStringLiteral("CmbZoom"));
    // Each item's data is the zoom factor that setZoom() reads back, e.g. 125 is stored as 1.25.
    for (int z : {50, 75, 100, 125, 150, 200})
        CmbZoom->addItem(QStringLiteral("%1 %").arg(z), z / 100.0);
    // Index 2 is the 100 % item, matching the initial zoom_ of 1.0. It is set before the combo is
    // connected, so it does not call setZoom().
    CmbZoom->setCurrentIndex(2);
    QToolButton* BtnPrint = toolButton(this, "BtnPrint", QStringLiteral("Печат..."));
    QToolButton* BtnSavePdf = toolButton(this, "BtnSavePdf", QStringLiteral("Запис PDF..."));
    QToolButton* BtnClose = toolButton(this, "BtnClose", QStringLiteral("Изход"));

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BtnFirst, BtnPrior, LbPage, BtnNext, BtnLast, CmbZoom})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(BtnPrint);
    bar->addWidget(BtnSavePdf);
    bar->addWidget(BtnClose);

    view_ = new PreviewPage(this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollPage"));
    // widgetResizable is left off, so the page's fixed size, not the viewport, decides when the
    // scroll bars appear.
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(BtnFirst, &QToolButton::clicked, this, [this] { setCurrentPage(0); });
    // Stepping past either end is harmless: setCurrentPage() clamps the index.
    connect(BtnPrior, &QToolButton::clicked, this, [this] { setCurrentPage(page_ - 1); });
    connect(BtnNext, &QToolButton::clicked, this, [this] { setCurrentPage(page_ + 1); });
    connect(BtnLast, &QToolButton::clicked, this, [this] { setCurrentPage(pageCount() - 1); });
    connect(CmbZoom, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(CmbZoom->itemData(i).toDouble()); });
    connect(BtnPrint, &QToolButton::clicked, this, &TFormReportPreview::BtnPrintClick);
    connect(BtnSavePdf, &QToolButton::clicked, this, &TFormReportPreview::BtnSavePdfClick);
    connect(BtnClose, &QToolButton::clicked, this, &QDialog::accept);
    // Fills the label, the button states and the page before the dialog is first shown.
    updatePage();
}

void TFormReportPreview::setCurrentPage(int page) {
    // std::max keeps the upper bound at least 0, so a model with no pages clamps to 0 instead of
    // to an inverted range; with 3 pages, a request for 5 gives 2.
    page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    updatePage();
}

void TFormReportPreview::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 4.0);
    // The combo is synced only when the zoom matches one of its items and is not already selected.
    // If the index does change, the signal re-enters setZoom() with the same value, finds it
    // selected and stops, so updatePage() runs twice. A zoom such as 0.3 matches no item, and the
    // combo keeps its previous choice.
    const int i = CmbZoom->findData(zoom_);
    if (i >= 0 && i != CmbZoom->currentIndex())
        CmbZoom->setCurrentIndex(i);
    updatePage();
}

void TFormReportPreview::updatePage() {
    // An empty model shows "0 / 0"; otherwise the current page is shown 1-based, e.g. "1 / 3".
    LbPage->setText(QStringLiteral("%1 / %2").arg(pageCount() == 0 ? 0 : page_ + 1).arg(pageCount()));
    BtnFirst->setEnabled(page_ > 0);
    BtnPrior->setEnabled(page_ > 0);
    BtnNext->setEnabled(page_ + 1 < pageCount());
    BtnLast->setEnabled(page_ + 1 < pageCount());
    view_->show(&model_, page_, zoom_);
}

// On failure, the renderer's error text is shown under the dialog's caption, and false is
// returned.
bool TFormReportPreview::printTo(QPrinter* printer) {
    QString error;
    if (!renderToPrinter(model_, printer, &error)) {
        QMessageBox::warning(this, windowTitle(), error);
        return false;
    }
    return true;
}

bool TFormReportPreview::saveAsPdf(const QString& file) {
    QString error;
    if (!renderToPdf(model_, file, &error)) {
        QMessageBox::warning(this, windowTitle(), error);
        return false;
    }
    return true;
}

void TFormReportPreview::BtnPrintClick() {
    // The printer is preset to the full page range, and the dialog cannot choose pages outside 1
    // to pageCount().
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() == QDialog::Accepted)
        printTo(&printer);
}

void TFormReportPreview::BtnSavePdfClick() {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Запис PDF"), QString(),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (!file.isEmpty())
        saveAsPdf(file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? file
                                                                             : file + QStringLiteral(".pdf"));
}
