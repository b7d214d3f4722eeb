/*
 * Builds the dialog from its form, then lets the layout dictate the size and fills the splash
 * widget.
 */
#include "app/window/AboutDlg.h"

#include "app/window/WindowResources.h"

#include "appinfo/CustomSplashWidget.h"

#include "ui_AboutDlg.h"

#include <QLayout>

AboutDlg::AboutDlg(QWidget *parent)
    : QDialog(parent), ui_(new Ui_AboutDlg)
{
    initWindowResources();
    ui_->setupUi(this);
    // The form's fixed size gives way to the size of the filled contents.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The layout now holds the dialog at its size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui_->splashWdg->setContents(QPixmap(QStringLiteral(":/Images/orvane_logo.png")),
                                QPixmap(QStringLiteral(":/Images/vantreso_logo.png")));
    QPalette palette = ui_->splashWdg->palette();
    palette.setBrush(ui_->splashWdg->backgroundRole(), QBrush(Qt::white));
    ui_->splashWdg->setPalette(palette);
    // Without this a child widget does not paint its palette's background.
    ui_->splashWdg->setAutoFillBackground(true);
    connect(ui_->closeBtn, &QPushButton::clicked, this, &QDialog::accept);
}

AboutDlg::~AboutDlg()
{
    delete ui_;
}
