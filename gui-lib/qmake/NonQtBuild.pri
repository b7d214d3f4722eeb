# A generated project without panels: plain C and C++ host code, no Qt.
CONFIG += c++17 warn_on
