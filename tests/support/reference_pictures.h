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
 * A shot matches its reference while few of its pixels lie further from it
 * than keeping the shot in the reference's colours moves them, by more than a
 * few levels: an anti-aliased edge may be drawn a shade apart, and a shot
 * drawn within two levels a channel of the one the reference was made from
 * (another processor's blending) always matches; a colour (a light grey fill
 * too), a font or a box that moved does not. A shot that does not
 * match is written with a picture of where it differs under the build folder,
 * and the failure names both. With TALVYN_RENEW_REFERENCES=1 in the
 * environment a shot that differs from its reference anywhere (or has no
 * reference yet) becomes its reference instead, and a reference that no shot
 * named is removed.
 *
 * The references are kept with at most 256 colours (every colour that covers
 * a fair area exactly, the anti-aliased shades and photographs to the
 * nearest of the rest): a shot is reduced the same way before it is compared.
 */
class ReferenceSet
{
public:
    // A pixel differs when it lies further than this from its reference
    // (in levels, over the three channels together) beyond how far the
    // reference's nearest colour lies from it: twice the distance of two
    // levels in every channel.
    static constexpr double kColourTolerance = 7.0;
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
