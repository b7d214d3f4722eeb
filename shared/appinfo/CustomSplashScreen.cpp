/*
 * Takes its size from the widget at construction, so the widget must have its final size before.
 */
#include "appinfo/CustomSplashScreen.h"

#include "appinfo/CustomSplashWidget.h"

#include <QPainter>

CustomSplashScreen::CustomSplashScreen(CustomSplashWidget *widget, const QColor &background, QWidget *parent)
    : QSplashScreen(QPixmap()), widget_(widget)
{
    // Passing the flags keeps the splash a window of its own; setParent(parent) alone would reset
    // them.
    if (parent)
        setParent(parent, windowFlags());
    widget_->setParent(this);
    QPixmap pixmap(widget_->size());
    pixmap.fill(background);
    setPixmap(pixmap);
}

void CustomSplashScreen::drawContents(QPainter *painter)
{
    // Children only: the filled pixmap is the background behind them.
    widget_->render(painter, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    QSplashScreen::drawContents(painter);
}
