/*
 * Builds a section from its form and lets a click on the title flip the visibility of the item
 * area.
 */
#include "editor/PaletteWidget.h"
#include "ui_PaletteWidget.h"

#include "editor/PaletteButton.h"

PaletteWidget::PaletteWidget(const QString &title, QWidget *parent) : QWidget(parent), ui(new Ui::PaletteWidget)
{
    ui->setupUi(this);
    ui->btn_Title->setText(title);
    setStyleSheet(QStringLiteral("border-bottom: 1px inset rgb(128,128,128); "));
    connect(ui->btn_Title, &QPushButton::clicked, this, &PaletteWidget::SL_TitleClicked);
}

// Defaulted here because the unique_ptr can delete the form only where Ui::PaletteWidget is a
// complete type.
PaletteWidget::~PaletteWidget() = default;

void PaletteWidget::addButton(const QIcon &icon, const QString &text, EditorItemId itemId)
{
    auto *button = new PaletteButton(icon, text, itemId, this);
    ui->layout_Items->addWidget(button);
    buttons_.append(button);
}

void PaletteWidget::SL_TitleClicked()
{
    // isHidden() reads the widget's own flag, so the flip also works while a parent is not shown.
    ui->wdg_Items->setVisible(ui->wdg_Items->isHidden());
}
