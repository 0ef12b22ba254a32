#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("澄岚印鉴工坊 ver:7.61"));
    label.show();
    return app.exec();
}
