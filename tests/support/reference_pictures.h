#pragma once

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

/*
 * The pictures that render tests compare their shots with, kept in the tree
 * (tests/references/<set>/<name>.png), so that a change of look fails a test
 * until its references are renewed in the same commit, where a reviewer sees
 * the new picture beside the change.
 *
 * A shot matches its reference while few of its pixels differ, each by more
 * than a few levels in a channel: anti-aliased edges may be drawn a shade
 * apart, a colour, a font or a box that moved may not. A shot that does not
 * match is written with a picture of where it differs under the build folder,
 * and the failure names both. With TALVYN_RENEW_REFERENCES=1 in the
 * environment a shot that does not match (or has no reference yet) becomes
 * its reference instead, and a reference that no shot named is removed.
 *
 * The references are kept with at most 256 colours (every colour that covers
 * a fair area exactly, the anti-aliased shades and photographs to the
 * nearest of the rest): a shot is reduced the same way before it is compared.
 */
class ReferenceSet
{
public:
    // A pixel differs when one of its channels is further off than this.
    static constexpr int kChannelTolerance = 24;
    // A shot matches while no more of its pixels differ than this share.
    static constexpr double kDifferingShare = 0.0002;

    // `references`: the set's folder in the tree; `output`: where the shots
    // that do not match and their differences go.
    ReferenceSet(QString references, QString output);

    // True when the references are being renewed rather than checked.
    static bool renewing();

    // Empty when `shot` matches the reference `name` (or has just renewed
    // it); otherwise why not, naming the pictures written.
    QString check(const QImage &shot, const QString &name);

    // The references of the set that no check has named: a shot that went
    // away. Renewing removes them.
    QStringList unnamed();

    // A file name of letters, digits and '_' for a row's name.
    static QString fileNameOf(const QString &name);

    // The picture as it is kept: with at most 256 colours.
    static QImage packed(const QImage &shot);

private:
    QString referencePath(const QString &name) const;
    bool write(const QImage &image, const QString &path) const;

    QString m_references;
    QString m_output;
    QSet<QString> m_named;
};

// Records a failure of the running test when the shot does not match its
// reference; it does not leave the caller.
#define CHECK_REFERENCE(set, shot, name)                                                           \
    do {                                                                                           \
        const QString referenceFault = (set).check((shot), (name));                                \
        QTest::qVerify(referenceFault.isEmpty(),                                                   \
                       "the shot matches its reference",                                           \
                       qPrintable(referenceFault),                                                 \
                       __FILE__,                                                                   \
                       __LINE__);                                                                  \
    } while (false)
