#ifndef ORV_APP_DIALOGS_EXTERNALFILESDLG_H
#define ORV_APP_DIALOGS_EXTERNALFILESDLG_H

#include "Common/DataStructures/ExternalFile.h"

#include <QDialog>

#include <memory>
#include <vector>

class ExternalFiles;

namespace Ui {
class ExternalFilesDlg;
}

// Edits the C files attached to a machine: one row per file with its path
// and whether it takes part in the simulation build and in target
// generation. Works on a copy; the caller builds a new list from the getters.
class ExternalFilesDlg : public QDialog
{
    Q_OBJECT
public:
    // documentPath may be empty (a document not saved yet).
    ExternalFilesDlg(const ExternalFiles *externalFiles, const QString &documentPath, QWidget *parent = nullptr);
    ~ExternalFilesDlg() override;

    // The header and the source rows, top to bottom. A loaded entry stays of
    // its kind; an added one is a header for ".h", a source for ".c".
    std::vector<ExternalFile> getHeaderFiles() const;
    std::vector<ExternalFile> getSourceFiles() const;

    Ui::ExternalFilesDlg *form() const { return ui_.get(); }

private slots:
    void SL_AddFile();
    void SL_RemoveFile();
    void SL_RemoveAllFiles();

private:
    enum Kind { Header, Source };

    void fillTable();
    void addFileRow(const ExternalFile &file, Kind kind);
    ExternalFile fileAt(int row) const;
    std::vector<ExternalFile> filesOf(Kind kind) const;

    std::unique_ptr<Ui::ExternalFilesDlg> ui_;
    const ExternalFiles *externalFiles_;
    QString documentDir_;
};

#endif
