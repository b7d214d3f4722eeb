#include "simulation/ZoomSlider.h"
#include "ui_ZoomSlider.h"

ZoomSlider::ZoomSlider(QWidget *parent) : QWidget(parent), ui_(new Ui::ZoomSlider)
{
    ui_->setupUi(this);
    connect(ui_->zoomSlider, &QSlider::valueChanged, this, &ZoomSlider::sliderChange);
    connect(ui_->plusZoomBtn, &QPushButton::clicked, this, &ZoomSlider::plusClicked);
    connect(ui_->minusZoomBtn, &QPushButton::clicked, this, &ZoomSlider::minusClicked);
}

ZoomSlider::~ZoomSlider()
{
    delete ui_;
}

int ZoomSlider::value() const
{
    return ui_->zoomSlider->value();
}

void ZoomSlider::zoomIn()
{
    ui_->zoomSlider->setValue(ui_->zoomSlider->value() + ui_->zoomSlider->singleStep());
}

void ZoomSlider::zoomOut()
{
    ui_->zoomSlider->setValue(ui_->zoomSlider->value() - ui_->zoomSlider->singleStep());
}

void ZoomSlider::sliderChange(int value)
{
    emit scale(value / 100.0);
}

void ZoomSlider::plusClicked()
{
    zoomIn();
}

void ZoomSlider::minusClicked()
{
    zoomOut();
}
