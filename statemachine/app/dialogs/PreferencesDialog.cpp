#include "app/dialogs/PreferencesDialog.h"
#include "ui_PreferencesDialog.h"

#include "Common/EditorPreferences.h"
#include "Common/NameValidator.h"
#include "prompts/DialogResources.h"

#include <cmath>

namespace {

const int MinFontSize = 1;
const int MaxFontSize = 72;

QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}

// The number a field holds; 0 for a text that is no finite number.
double fieldNumber(const QLineEdit *field)
{
    const double value = field->text().toDouble();
    return std::isfinite(value) ? value : 0.0;
}

void showFont(const QFont &font, QFontComboBox *family, QSpinBox *size)
{
    family->setCurrentFont(QFont(font.family()));
    size->setValue(font.pointSize());
}

void readFont(const QFontComboBox *family, const QSpinBox *size, QFont *font)
{
    font->setFamily(family->currentText());
    font->setPointSize(size->value());
}

} // namespace

PreferencesDialog::PreferencesDialog(QWidget *parent) : QDialog(parent), ui_(new Ui::PreferencesDialog)
{
    initDialogResources();
    ui_->setupUi(this);
    const EditorPreferences *preferences = EditorPreferences::instance();

    auto *validator = new NameValidator(this);
    validator->setKeptName(preferences->machineName_);
    ui_->le_StateMachineName->setValidator(validator);
    ui_->sbox_StateFontSize->setRange(MinFontSize, MaxFontSize);
    ui_->sbox_TransitionFontSize->setRange(MinFontSize, MaxFontSize);

    ui_->le_StateMachineName->setText(preferences->machineName_);
    ui_->le_StateWidth->setText(numberText(preferences->stateWidth_));
    ui_->le_StateHeight->setText(numberText(preferences->stateHeight_));
    showFont(preferences->stateFont_, ui_->cmb_StateFontFamily, ui_->sbox_StateFontSize);
    ui_->le_InitialStateRadius->setText(numberText(preferences->initialStateRadius()));
    showFont(preferences->transitionFont_, ui_->cmb_TransitionFontFamily, ui_->sbox_TransitionFontSize);

    // An empty or broken machine name would break the saved document and
    // the generated code: such a name cannot be saved.
    connect(ui_->le_StateMachineName, &QLineEdit::textChanged, this, &PreferencesDialog::updateSaveButton);
    updateSaveButton();
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::updateSaveButton()
{
    ui_->btn_Save->setEnabled(ui_->le_StateMachineName->hasAcceptableInput());
}

void PreferencesDialog::storePreferences() const
{
    EditorPreferences *preferences = EditorPreferences::instance();
    double width = fieldNumber(ui_->le_StateWidth);
    double height = fieldNumber(ui_->le_StateHeight);
    preferences->clampStateSize(width, height);
    preferences->stateWidth_ = width;
    preferences->stateHeight_ = height;
    preferences->machineName_ = ui_->le_StateMachineName->text();
    readFont(ui_->cmb_StateFontFamily, ui_->sbox_StateFontSize, &preferences->stateFont_);
    // A radius of 0 or less is no radius: the old one stays. Any other is
    // limited to the sizes that draw an initial state smaller than a state.
    const double radius = fieldNumber(ui_->le_InitialStateRadius);
    if (radius > 0.0)
        preferences->setInitialStateRadius(radius);
    readFont(ui_->cmb_TransitionFontFamily, ui_->sbox_TransitionFontSize, &preferences->transitionFont_);
}
