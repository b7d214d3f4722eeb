/*
 * Builds a group of draggable entries under a title button. addTypes looks up each type's display
 * name and icon in the shared Resources and hands them to a new PaletteButton.
 */
#include "window/PaletteWidget.h"

#include "types/Resources.h"
#include "window/PaletteButton.h"

#include "ui_PaletteWidget.h"

#include <QMap>

PaletteWidget::PaletteWidget(const QString &title, QWidget *parent) : QWidget(parent), ui_(new Ui_PaletteWidget)
{
    ui_->setupUi(this);
    ui_->btn_Title->setText(title);
    setStyleSheet(QStringLiteral("border-bottom: 1px inset rgb(128,128,128); "));
    connect(ui_->btn_Title, &QPushButton::clicked, this, &PaletteWidget::toggleVisibility);
}

PaletteWidget::~PaletteWidget()
{
    delete ui_;
}

void PaletteWidget::toggleVisibility()
{
    // isHidden reads the items' own flag, so the toggle also works while the surrounding window is
    // not shown.
    ui_->wdg_Items->setVisible(ui_->wdg_Items->isHidden());
}

void PaletteWidget::addTypes(const QList<Type> &types)
{
    const Resources *resources = Resources::instance();
    // The map sorts by display name within this call only: entries of a later call go below the
    // earlier ones.
    QMap<QString, Type> byDisplayName;
    for (const Type &type : types)
        byDisplayName.insert(resources->displayName(type.typeName), type);
    for (auto it = byDisplayName.cbegin(); it != byDisplayName.cend(); ++it)
        ui_->layout_Items->addWidget(new PaletteButton(resources->icon(it->typeName), it.key(), *it, this));
}
