# What a panel program built with the panel element library needs of Qt and
# Qwt: widgets, XML, multimedia (the buzzer) and the Qwt plots and dials.
QT += core gui widgets xml multimedia
CONFIG += qwt c++17 warn_on
