#pragma once
// The preview of a printed document: one page at a time at a chosen zoom, paging, printing
// through the platform's print dialog and saving as PDF.
#include "export/report_layout.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace kolv::report {
class PreviewPage;
}

class TFormReportPreview : public QDialog {
    Q_OBJECT
public:
    // Portrait documents open at 825 x 950, landscape ones at 900 x 820, zoom 100 %.
    explicit TFormReportPreview(kolv::report::PageModel model, QWidget* parent = nullptr);

    int currentPage() const { return page_; } // 0-based
    int pageCount() const { return int(model_.pages.size()); }
    double zoom() const { return zoom_; }
    const kolv::report::PageModel& model() const { return model_; }

    void setCurrentPage(int page);
    void setZoom(double zoom); // 1.0 = 100 %

    // Prints to PRINTER without a dialog (the dialog's choice ends here too).
    bool printTo(QPrinter* printer);
    bool saveAsPdf(const QString& file);

private slots:
    void BtnPrintClick();
    void BtnSavePdfClick();

private:
    void updatePage();

    kolv::report::PageModel model_;
    int page_ = 0;
    double zoom_ = 1.0;
    kolv::report::PreviewPage* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* LbPage = nullptr;
    QComboBox* CmbZoom = nullptr;
    QToolButton *BtnFirst = nullptr, *BtnPrior = nullptr, *BtnNext = nullptr, *BtnLast = nullptr;
};

namespace kolv::report {

// Shows MODEL in the preview, modal.
void previewReport(const PageModel& model, QWidget* parent = nullptr);

} // namespace kolv::report
