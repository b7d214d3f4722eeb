#include "appinfo/SplashScreenWrapper.h"

#include "appinfo/CustomSplashScreen.h"
#include "appinfo/CustomSplashWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

SplashScreenWrapper::SplashScreenWrapper(const QPixmap &productLogo, const QPixmap &companyLogo)
{
    auto *widget = new CustomSplashWidget;
    widget->setContents(productLogo, companyLogo);
    splash_ = new CustomSplashScreen(widget, Qt::white);
    splash_->installEventFilter(this);
    splash_->show();
    // Painted before the caller goes on with its slow start-up.
    QCoreApplication::processEvents();
}

SplashScreenWrapper::~SplashScreenWrapper()
{
    delete splash_;
}

void SplashScreenWrapper::finishAfter(int seconds, QWidget *window)
{
    window_ = window;
    QTimer::singleShot(seconds * 1000, this, &SplashScreenWrapper::expire);
}

void SplashScreenWrapper::quitAfter(int seconds)
{
    QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), &QCoreApplication::quit);
}

void SplashScreenWrapper::expire()
{
    // Not QSplashScreen::finish: in Qt 5 it waits up to a second for the
    // window to be exposed, and this window is shown only after the splash.
    splash_->close();
    if (window_)
        window_->setVisible(true);
}

bool SplashScreenWrapper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        // The event stays accepted: the splash still closes.
        deleteLater();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
