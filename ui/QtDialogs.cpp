// The dialog seam answered by Qt's own dialogs.
#include "ui/QtDialogs.h"

#include "render/QtCanvasBackend.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* DialogParent() {
    return QApplication::activeWindow();
}

// Returns true and sets path only when the user accepts with a file chosen. On cancel path is left
// untouched, so callers must test the result first.
bool RunFileDialog(const TFileDialogOptions& options, QFileDialog::AcceptMode mode,
                   std::string& path) {
    QStringList filters;
    // The filter Veltrix with pattern *.vtx becomes "Veltrix (*.vtx)", the form in which Qt finds
    // the pattern between the brackets.
    for (const auto& [name, pattern] : options.Filters)
        filters << Q(name) + " (" + Q(pattern) + ")";
    QFileDialog dialog(DialogParent(), Q(options.Title), Q(options.InitialDir));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // An existing file is returned without a question, also when saving.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // Added to a name typed without a suffix: with "vtx", "game" is returned as "game.vtx".
    dialog.setDefaultSuffix(Q(options.DefaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The path leaves in the encoding of local file names, not UTF-8 as such; the main window
    // reverses this with decodeName for its title.
    path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return true;
}

} // namespace

bool TQtDialogs::MessageBox(const std::string& caption, const std::string& text,
                            TMessageButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, Q(caption), Q(text),
                    buttons == TMessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                         : QMessageBox::Ok,
                    DialogParent());
    // Without this Qt guesses the format, and text that looks like markup, such as a file name
    // with tags, would not be shown literally.
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Ok;
}

bool TQtDialogs::OpenFileName(const TFileDialogOptions& options, std::string& path) {
    return RunFileDialog(options, QFileDialog::AcceptOpen, path);
}

bool TQtDialogs::SaveFileName(const TFileDialogOptions& options, std::string& path) {
    return RunFileDialog(options, QFileDialog::AcceptSave, path);
}

// color is both the colour selected at first and the result; cancelling leaves it unchanged.
bool TQtDialogs::ChooseColor(TColor& color) {
    QColorDialog dialog(ToQColor(color), DialogParent());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = FromQColor(dialog.selectedColor());
    return true;
}

void TQtDialogs::ErrorBox(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, Q(caption), Q(text), QMessageBox::Ok, DialogParent());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
