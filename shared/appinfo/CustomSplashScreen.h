#ifndef APPINFO_CUSTOMSPLASHSCREEN_H
#define APPINFO_CUSTOMSPLASHSCREEN_H

#include <QSplashScreen>

class CustomSplashWidget;

// A splash screen that paints an information widget's children over a plain
// background of the widget's size. It takes the widget as its child.
class CustomSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    CustomSplashScreen(CustomSplashWidget *widget, const QColor &background, QWidget *parent = nullptr);

    CustomSplashWidget *widget() const { return widget_; }

protected:
    void drawContents(QPainter *painter) override;

private:
    CustomSplashWidget *widget_;
};

#endif
