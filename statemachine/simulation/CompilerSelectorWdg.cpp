/*
 * Offers two groups of radio buttons, detected compilers and a custom executable with its kind,
 * and keeps the choice in the application settings. The custom group box acts as the mode switch:
 * isCustomMode() reads it, and the check, the type lookup and the storing all follow it. The
 * constructor fills both groups before restoreSelection() looks up buttons by compiler type. The
 * caller runs checkSelection() first and storeSelection() after it, since storing checks nothing
 * itself.
 */
#include "simulation/CompilerSelectorWdg.h"
#include "ui_CompilerSelectorWdg.h"

#include "simulation/CompilerFileCheck.h"
#include "simulation/CompilerType.h"
#include "simulation/DetectedCompilers.h"

#include "Common/ApplicationSettings.h"

#include <QButtonGroup>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QRadioButton>

namespace {

QString runFileDialog(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

CompilerSelectorWdg::CompilerSelectorWdg(QWidget *parent)
    : CompilerSelectorWdg(DetectedCompilers(), parent)
{
}

CompilerSelectorWdg::CompilerSelectorWdg(const DetectedCompilers &compilers, QWidget *parent)
    : QWidget(parent)
    , ui_(new Ui::CompilerSelectorWdg)
    , fileChooser_(runFileDialog)
{
    ui_->setupUi(this);
    // A copy of its own, because restoreSelection() still asks it for executable paths after the
    // caller's object may be gone.
    detectedCompilers_.reset(new DetectedCompilers(compilers));

    autoCompilersGroup_ = new QButtonGroup(this);
    autoCompilersGroup_->setExclusive(true);
    const QVector<int> detected = detectedCompilers_->detectedTypes();
    if (detected.isEmpty()) {
        // With nothing detected, a box that cannot be unchecked leaves the custom compiler as the
        // only mode; isCustomMode() tests for this.
        ui_->customCompilerGBox->setCheckable(false);
        ui_->autoCompilersGBox->setEnabled(false);
    } else {
        fillGroup(autoCompilersGroup_, ui_->autoCompilersGBox, ui_->autoCompilersLayout, detected);
        ui_->customCompilerGBox->setCheckable(true);
        // Making a group box checkable also checks it, so it is unchecked here to start with the
        // detected compilers.
        ui_->customCompilerGBox->setChecked(false);
        ui_->autoCompilersGBox->setEnabled(true);
    }

    customCompilersGroup_ = new QButtonGroup(this);
    customCompilersGroup_->setExclusive(true);
    fillGroup(customCompilersGroup_, ui_->customCompilerGBox, ui_->customCompilersLayout, supportedCompilerTypes());

    auto *completer = new QCompleter(this);
    auto *files = new QFileSystemModel(completer);
    // The model reads no folders until a root path is set, and the completer would have nothing to
    // offer.
    files->setRootPath(QString());
    completer->setModel(files);
    ui_->customCompilerPathLe->setCompleter(completer);

    setWindowTitle(tr("Select Simulation Compiler"));
    restoreSelection();

    // After the restore, which sets the state of the detected box itself.
    connect(ui_->customCompilerGBox, &QGroupBox::toggled, ui_->autoCompilersGBox, &QWidget::setDisabled);
    connect(ui_->findCompilerBtn, &QToolButton::clicked, this, &CompilerSelectorWdg::selectCompiler);
}

CompilerSelectorWdg::~CompilerSelectorWdg() = default;

// Three radio buttons a column, the first one checked.
void CompilerSelectorWdg::fillGroup(QButtonGroup *group, QGroupBox *box, QGridLayout *layout,
                                    const QVector<int> &types)
{
    for (int i = 0; i < types.size(); ++i) {
        auto *button = new QRadioButton(box);
        button->setChecked(i == 0);
        // Fills column by column: the fifth button, i = 4, lands in row 1, column 1.
        layout->addWidget(button, i % 3, i / 3, Qt::AlignLeft);
        // The names table must be filled before the widget is built, for selectedType() returns
        // this text and checkSelection() turns it back into a type.
        button->setText(compilerTypeName(types.at(i)));
        // The type serves as the button's id, which lets restoreSelection() find it with
        // button(type).
        group->addButton(button, types.at(i));
    }
}

void CompilerSelectorWdg::restoreSelection()
{
    const ApplicationSettings *settings = ApplicationSettings::instance();
    const QString path = settings->compilerPath();
    const int type = compilerTypeFromName(settings->compilerType());
    if (type == CompilerType::Unknown)
        return;
    // An empty stored path marks a detected compiler. If that one is no longer found, the first
    // button stays checked.
    if (path.isEmpty()) {
        QAbstractButton *button = autoCompilersGroup_->button(type);
        if (!detectedCompilers_->executablePath(type).isEmpty() && button)
            button->setChecked(true);
        return;
    }
    if (QAbstractButton *button = customCompilersGroup_->button(type)) {
        button->setChecked(true);
        ui_->customCompilerPathLe->setText(path);
        // Without detected compilers the box is not checkable and custom mode already holds.
        if (ui_->customCompilerGBox->isCheckable())
            ui_->customCompilerGBox->setChecked(true);
        ui_->autoCompilersGBox->setEnabled(false);
    }
}

bool CompilerSelectorWdg::isCustomMode() const
{
    // A box that is not checkable reports itself unchecked, so the second test is needed when
    // nothing was detected.
    return ui_->customCompilerGBox->isChecked() || !ui_->customCompilerGBox->isCheckable();
}

bool CompilerSelectorWdg::checkCustomCompiler()
{
    const QString path = ui_->customCompilerPathLe->text();
    switch (compilerFileState(path)) {
    case CompilerFileState::Usable:
        return true;
    case CompilerFileState::Missing:
        errorText_ = tr("Compiler %1 not found").arg(path);
        return false;
    case CompilerFileState::NotExecutable:
        errorText_ = tr("Cannot execute the compiler %1 permission denied").arg(path);
        return false;
    }
    return false;
}

QString CompilerSelectorWdg::selectedType() const
{
    // Both groups have a checked button of their own at the same time; the mode decides which one
    // counts.
    const QAbstractButton *button = (isCustomMode() ? customCompilersGroup_ : autoCompilersGroup_)->checkedButton();
    return button ? button->text() : QString();
}

bool CompilerSelectorWdg::checkSelection()
{
    // The detection found its files: only a file of the user's is checked.
    if (isCustomMode() && !checkCustomCompiler())
        return false;
    if (compilerTypeFromName(selectedType()) == CompilerType::Unknown) {
        errorText_ = tr("Invalid compiler selected");
        return false;
    }
    return true;
}

bool CompilerSelectorWdg::storeSelection() const
{
    // The path stays empty for a detected compiler, which is how restoreSelection() tells the two
    // modes apart.
    const QString path = isCustomMode() ? QDir::fromNativeSeparators(ui_->customCompilerPathLe->text()) : QString();
    // Type and path in one write: half a choice would name the path of one
    // compiler with the type of another.
    return ApplicationSettings::instance()->setCompiler(selectedType(), path);
}

// A check that passes does not clear an earlier text, so it is meaningful only after
// checkSelection() returned false.
QString CompilerSelectorWdg::errorText() const
{
    return errorText_;
}

// The chooser must be callable, for selectCompiler() calls it without testing it.
void CompilerSelectorWdg::setFileChooser(FileChooser chooser)
{
    fileChooser_ = std::move(chooser);
}

void CompilerSelectorWdg::selectCompiler()
{
    const QString file = fileChooser_(this);
    if (!file.isEmpty())
        ui_->customCompilerPathLe->setText(QDir::fromNativeSeparators(file));
}
