/*
 * Works an open QFileDialog through its own child widgets. Each call looks the dialog up afresh
 * with shown(), so nothing is kept between calls, and the queries answer empty, zero or false when
 * none is visible. choose() and cancel() both end in press(), which clicks the dialog's real
 * button. setDownloads() stands apart: it touches no dialog and only writes a configuration file.
 */
#include "FileDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
QFileDialog *shown()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        // A dialog that was closed but not yet deleted is still listed, so being visible is
        // checked too.
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QLineEdit *nameField(QFileDialog *dialog)
{
    return dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
}

bool press(QFileDialog *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog ? dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")) : nullptr;
    QPushButton *button = box ? box->button(which) : nullptr;
    // False means nothing was clicked: no dialog, no such button, or one that is disabled.
    if (!button || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

QString quoted(const QStringList &names)
{
    // A single name is typed bare; several are each put in quotes, so a.txt and b.txt become
    // "a.txt" "b.txt" and a space inside a name does not split it.
    if (names.size() == 1)
        return names.first();
    QStringList out;
    for (const QString &name : names)
        out << u'"' + name + u'"';
    return out.join(u' ');
}
} // namespace

namespace FileDialogs {

std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

bool waitForOne()
{
    return QTest::qWaitFor([] { return shown() != nullptr; }, 5000);
}

bool isOpen()
{
    return shown() != nullptr;
}

int openCount()
{
    int count = 0;
    const auto widgets = QApplication::topLevelWidgets();
    // Goes on past the first match, where shown() stops, so two dialogs open at once can be told
    // from one.
    for (QWidget *widget : widgets)
        count += qobject_cast<QFileDialog *>(widget) && widget->isVisible();
    return count;
}

QString title()
{
    QFileDialog *dialog = shown();
    return dialog ? dialog->windowTitle() : QString();
}

bool saving()
{
    QFileDialog *dialog = shown();
    return dialog && dialog->acceptMode() == QFileDialog::AcceptSave;
}

QString folder()
{
    QFileDialog *dialog = shown();
    return dialog ? dialog->directory().absolutePath() : QString();
}

QString typedName()
{
    QLineEdit *field = nameField(shown());
    return field ? field->text() : QString();
}

QStringList kinds()
{
    QFileDialog *dialog = shown();
    return dialog ? dialog->nameFilters() : QStringList();
}

bool choose(const QStringList &paths)
{
    QFileDialog *dialog = shown();
    QLineEdit *field = nameField(dialog);
    if (!field || paths.isEmpty())
        return false;
    const QString where = QFileInfo(paths.first()).absolutePath();
    QStringList names;
    for (const QString &path : paths) {
        // The first path sets the folder; a path from another one fails before anything is typed.
        if (QFileInfo(path).absolutePath() != where)
            return false;
        names << QFileInfo(path).fileName();
    }
    // With no folder to go to, the dialog stays where it is, and just one path can be given.
    if (!QFileInfo(where).isDir()) {
        if (paths.size() != 1)
            return false;
        names = paths;
    } else if (QFileInfo(dialog->directory().absolutePath()) != QFileInfo(where)) {
        field->clear();
        QTest::keyClicks(field, where);
        QTest::keyClick(field, Qt::Key_Return);
        // The names typed next are read against the dialog's current folder, so the move must be
        // done first. Comparing as QFileInfo rather than as text lets two spellings of one folder
        // match.
        if (!QTest::qWaitFor([&] { return QFileInfo(dialog->directory().absolutePath()) == QFileInfo(where); }, 5000))
            return false;
    }
    field->clear();
    QTest::keyClicks(field, quoted(names));
    // The dialog asks about a file that is there in a window of its own, and
    // waits for the answer inside the press.
    QTimer answer;
    int waited = 0;
    // Looks every 50 ms for a visible question with a Yes button, and gives up after about 5 s
    // (101 looks without one).
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *question = qobject_cast<QMessageBox *>(widget);
            if (question && question->isVisible() && question->button(QMessageBox::Yes)) {
                question->button(QMessageBox::Yes)->click();
                answer.stop();
                return;
            }
        }
        if (++waited > 100)
            answer.stop();
    });
    // Must run before the press, which does not return while a question is open; the timer fires
    // inside that wait.
    answer.start(50);
    // True tells that the button was clicked, not that the dialog took the names.
    return press(dialog,
                 dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
}

bool cancel()
{
    return press(shown(), QDialogButtonBox::Cancel);
}

bool setDownloads(const QString &folder)
{
    // Without this variable set the call fails, rather than falling back to a configuration folder
    // under the home directory.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir().mkpath(config))
        return false;
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    // Truncating drops any other folders an earlier file named; for /tmp/d the file holds just
    // XDG_DOWNLOAD_DIR="/tmp/d".
    if (!dirs.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return dirs.write("XDG_DOWNLOAD_DIR=\"" + QFile::encodeName(folder) + "\"\n") > 0;
}

} // namespace FileDialogs
