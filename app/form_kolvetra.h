#pragma once
// The main window: company context, the personnel tree and the person's pages.
#include "personnel/person_lists.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;
class QTreeWidget;
class TDMKolvLs;

namespace kolv {
class Messages;
}

class TFormKolvetra : public QMainWindow {
    Q_OBJECT
public:
    TFormKolvetra(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // Folder whose dbparams.ini and KOLVBASE.FDB the program uses; the current directory
    // unless a test sets another.
    void setWorkingDir(const QString& dir) { workingDir_ = dir; }

    // The start-up of the first showing: connection, shared datasets, version text.
    // Returns false when the program has to end (the connection failed).
    bool startUp();

    // Fills the tree with a list of the current company's persons on today's date.
    void loadPersonList(kolv::personnel::PersonListKind kind);

    int currentFirm() const;
    int currentShifyr() const { return currentShifyr_; }

signals:
    // The first showing's start-up is over (the data is on screen, or the message shown).
    void startUpDone();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildCentral();
    void fillFirmPicker();
    void setStatusPanel(int panel, const QString& text);
    void TreeView1Change();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    QString workingDir_;
    bool shownOnce_ = false;
    int currentShifyr_ = 0;
    bool treeLoaded_ = false;

    QLabel* LbVersia = nullptr;
    QComboBox* CmbFirma = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTabWidget* PagCtrKolvetraLS = nullptr;
    QList<QLabel*> statusPanels_;
};
