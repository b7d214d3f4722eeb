/*
 * Shows a machine's C files in a three-column table and returns them as two lists, split by kind.
 * The table holds the working state: a row's path item carries the kind and the absolute path as
 * item data, and the two check items hold the flags. Filling, adding and removing work on rows
 * alone, and the getters rebuild the records from those rows, so the ExternalFiles passed in is
 * only read, while the constructor runs. Rows are appended, so loaded headers come first, then
 * loaded sources, then the files the user adds.
 */
#include "app/dialogs/ExternalFilesDlg.h"
#include "ui_ExternalFilesDlg.h"

#include "prompts/DialogResources.h"
#include "prompts/Prompts.h"
#include "Common/DataStructures/ExternalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

enum Column { FileColumn = 0, SimulationColumn = 1, GenerationColumn = 2 };

// What the path item carries besides the shown path.
const int KindRole = Qt::UserRole;
// Custom roles start at Qt::UserRole, so these values stay apart from the text and check state
// that Qt keeps in the same item.
const int AbsolutePathRole = Qt::UserRole + 1;

// Setting a check state, even Unchecked, is what makes the cell show a box. The caller must pass
// the item to a table, which then owns it.
QTableWidgetItem *checkItem(bool checked)
{
    auto *item = new QTableWidgetItem;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// A cell without an item counts as unchecked.
bool isChecked(const QTableWidgetItem *item)
{
    return item && item->checkState() == Qt::Checked;
}

} // namespace

ExternalFilesDlg::ExternalFilesDlg(const ExternalFiles *externalFiles, const QString &documentPath,
                                   QWidget *parent)
    : QDialog(parent)
    , ui_(new Ui::ExternalFilesDlg)
    , externalFiles_(externalFiles)
{
    initDialogResources();
    ui_->setupUi(this);
    QHeaderView *header = ui_->twExternalFiles->horizontalHeader();
    header->setSectionResizeMode(FileColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(SimulationColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(GenerationColumn, QHeaderView::Fixed);
    // With an empty documentPath, documentDir_ stays empty, and SL_AddFile then keeps the chosen
    // path as it is.
    if (!documentPath.isEmpty())
        documentDir_ = QFileInfo(documentPath).absolutePath();

    connect(ui_->btnAddFile, &QPushButton::clicked, this, &ExternalFilesDlg::SL_AddFile);
    connect(ui_->btnRemoveFile, &QPushButton::clicked, this, &ExternalFilesDlg::SL_RemoveFile);
    connect(ui_->btnRemoveAll, &QPushButton::clicked, this, &ExternalFilesDlg::SL_RemoveAllFiles);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fillTable();
}

ExternalFilesDlg::~ExternalFilesDlg() = default;

void ExternalFilesDlg::fillTable()
{
    if (!externalFiles_)
        return;
    for (const ExternalFile &file : externalFiles_->headerFiles)
        addFileRow(file, Header);
    for (const ExternalFile &file : externalFiles_->sourceFiles)
        addFileRow(file, Source);
}

// Gives the new row all three items. The path item is a must: fileAt() and filesOf() use it
// without a null check.
void ExternalFilesDlg::addFileRow(const ExternalFile &file, Kind kind)
{
    QTableWidget *table = ui_->twExternalFiles;
    auto *pathItem = new QTableWidgetItem(file.relativePath);
    pathItem->setData(KindRole, kind);
    pathItem->setData(AbsolutePathRole, file.absolutePath);
    QTableWidgetItem *simulationItem = checkItem(file.onSimulation);
    QTableWidgetItem *generationItem = checkItem(file.onGeneration);
    // The old row count is the index of the appended row: with 2 rows present, the new one gets
    // index 2.
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, FileColumn, pathItem);
    table->setItem(row, SimulationColumn, simulationItem);
    table->setItem(row, GenerationColumn, generationItem);
}

void ExternalFilesDlg::SL_AddFile()
{
    const QString name = Prompts::openFileName(this, tr("Select file"), documentDir_,
                                               tr("Header files (*.h);;Source files (*.c)"));
    // An empty name or a file that does not exist leaves the table unchanged.
    if (name.isEmpty() || !QFile::exists(name))
        return;
    Kind kind = Header;
    if (name.endsWith(QLatin1String(".c"))) {
        kind = Source;
    } else if (!name.endsWith(QLatin1String(".h"))) {
        Prompts::message(this, QMessageBox::Warning, tr("External Files"),
                         tr("The file %1 is neither a header file (.h) nor a source file (.c).")
                             .arg(QDir::toNativeSeparators(name)),
                         QMessageBox::Ok);
        return;
    }
    // The two flags are not set here, so a new row's boxes start from whatever a default
    // ExternalFile holds.
    ExternalFile file;
    file.absolutePath = QFileInfo(name).absoluteFilePath();
    file.relativePath = name;
    // A relative path needs a base folder; without a document folder the row shows the name as
    // chosen. The absolute path is stored in either case.
    if (QDir::isAbsolutePath(name) && !documentDir_.isEmpty())
        file.relativePath = ExternalFiles::relativePath(QDir(documentDir_), name);
    addFileRow(file, kind);
}

void ExternalFilesDlg::SL_RemoveFile()
{
    // Takes out one row per click, the first in the selection list, and does nothing when no whole
    // row is selected.
    const QModelIndexList rows = ui_->twExternalFiles->selectionModel()->selectedRows(FileColumn);
    if (!rows.isEmpty())
        ui_->twExternalFiles->removeRow(rows.first().row());
}

void ExternalFilesDlg::SL_RemoveAllFiles()
{
    ui_->twExternalFiles->clearContents();
    // clearContents() empties the cells but keeps the rows, so the count must be reset as well.
    ui_->twExternalFiles->setRowCount(0);
}

ExternalFile ExternalFilesDlg::fileAt(int row) const
{
    const QTableWidget *table = ui_->twExternalFiles;
    const QTableWidgetItem *pathItem = table->item(row, FileColumn);
    ExternalFile file;
    file.relativePath = pathItem->text();
    file.absolutePath = pathItem->data(AbsolutePathRole).toString();
    file.onSimulation = isChecked(table->item(row, SimulationColumn));
    file.onGeneration = isChecked(table->item(row, GenerationColumn));
    return file;
}

std::vector<ExternalFile> ExternalFilesDlg::filesOf(Kind kind) const
{
    std::vector<ExternalFile> files;
    const QTableWidget *table = ui_->twExternalFiles;
    for (int row = 0; row < table->rowCount(); ++row) {
        // The kind comes from the item data set when the row was made, not from the file name, so
        // a loaded entry keeps its kind whatever its extension.
        if (table->item(row, FileColumn)->data(KindRole).toInt() == kind)
            files.push_back(fileAt(row));
    }
    return files;
}

std::vector<ExternalFile> ExternalFilesDlg::getHeaderFiles() const
{
    return filesOf(Header);
}

std::vector<ExternalFile> ExternalFilesDlg::getSourceFiles() const
{
    return filesOf(Source);
}
