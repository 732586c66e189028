#pragma once
// A file's name as the system knows it: the bytes handed to open(2), which
// need not be text in any encoding. A name given on the command line is
// kept as given; one that comes from Qt as text (the window's file chooser)
// is encoded as Qt itself would open it.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>

namespace tolvane {

class FileName {
  public:
    FileName() = default;
    explicit FileName(QByteArray bytes) : bytes_(std::move(bytes)) {}
    static FileName fromQString(const QString& name) { return FileName(QFile::encodeName(name)); }

    const QByteArray& bytes() const { return bytes_; }
    const char* c_str() const { return bytes_.constData(); }
    bool isEmpty() const { return bytes_.isEmpty(); }
    // For messages only: bytes that are no text in the locale's encoding
    // show as replacement characters.
    QString display() const { return QFile::decodeName(bytes_); }
    // The part after the last slash (the whole name without one).
    FileName lastPart() const { return FileName(bytes_.mid(bytes_.lastIndexOf('/') + 1)); }
    // The folder the name lies in: "." for a bare name, "/" at the root.
    FileName folder() const;
    // Whether the name ends in the ASCII text `ending`, in any letter case.
    bool endsWithAscii(QByteArrayView ending) const;

    friend bool operator==(const FileName&, const FileName&) = default;

  private:
    QByteArray bytes_;
};

} // namespace tolvane
