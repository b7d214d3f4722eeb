#ifndef APPINFO_SPLASHSCREENWRAPPER_H
#define APPINFO_SPLASHSCREENWRAPPER_H

#include <QObject>
#include <QPointer>

class CustomSplashScreen;
class QPixmap;
class QWidget;

// Shows the start-up splash at once and keeps it up for a while; then it
// closes the splash and shows the program's window. It deletes itself when
// the splash closes: its creator only starts it.
class SplashScreenWrapper : public QObject
{
    Q_OBJECT

public:
    SplashScreenWrapper(const QPixmap &productLogo, const QPixmap &companyLogo);
    ~SplashScreenWrapper() override;

    // After that many seconds the splash closes, then the window (if it
    // still exists) is shown.
    void finishAfter(int seconds, QWidget *window);
    // After that many seconds the application quits.
    void quitAfter(int seconds);

    CustomSplashScreen *splash() const { return splash_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void expire();

private:
    CustomSplashScreen *splash_;
    QPointer<QWidget> window_;
};

#endif
