// A plain message box with the given title and text and an OK button, as the
// window shows its messages. On the same display, font and style, a box of the
// program that says the same text looks the same pixel for pixel; the
// scenarios compare a screenshot of the program's box with this one, since
// the text itself is not readable from outside.
//
//   e2e_message_box TITLE TEXT
#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: e2e_message_box TITLE TEXT\n", stderr);
        return 2;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromLocal8Bit(argv[1]),
                    QString::fromLocal8Bit(argv[2]), QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? 0 : 1;
}
