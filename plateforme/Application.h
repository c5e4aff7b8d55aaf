// The application object: Qt's, speaking French, with the fonts the game's window names.
#pragma once

#include <QApplication>
#include <QTranslator>

class TApplication {
public:
    TApplication(int& argc, char** argv);

    int executer();

private:
    QApplication application;
    QTranslator traduction;
};
