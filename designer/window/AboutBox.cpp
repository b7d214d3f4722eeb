/*
 * Builds the About dialog from its form, puts the two logos on a white information widget and lets
 * the content decide the size.
 */
#include "window/AboutBox.h"

#include "appinfo/CustomSplashWidget.h"

#include "ui_AboutBox.h"

#include <QLayout>

AboutBox::AboutBox(QWidget *parent) : QDialog(parent), ui_(new Ui_AboutBox)
{
    ui_->setupUi(this);
    // The size of the content instead of the form's 518 x 333, and no other.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The layout now keeps the dialog at its size hint, also when the content changes later.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    const QPixmap companyLogo(QStringLiteral(":/images/vantreso_logo.png"));
    const QPixmap productLogo(QStringLiteral(":/images/LumetraGUI_logo.png"));
    ui_->splashWdg->setContents(productLogo, companyLogo);

    QPalette palette = ui_->splashWdg->palette();
    palette.setBrush(ui_->splashWdg->backgroundRole(), QBrush(Qt::white, Qt::SolidPattern));
    ui_->splashWdg->setPalette(palette);
    // Without this the widget would not paint the white brush itself.
    ui_->splashWdg->setAutoFillBackground(true);

    connect(ui_->closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

AboutBox::~AboutBox()
{
    // No QObject, so no parent deletes it.
    delete ui_;
}

CustomSplashWidget *AboutBox::information() const
{
    return ui_->splashWdg;
}
