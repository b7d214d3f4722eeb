/*
 * Writes a shell script into a temporary folder and steers it through files beside it, which are
 * the only channel between the test and a run. The test sets "mode", "delivered" and "release";
 * the script answers with "args", "held", "term" and "cwd", which the query methods read back. A
 * behaviour has to be set before the run that should show it, since the script reads "mode" as it
 * goes.
 */
#include "FakeCompiler.h"

#include "TestFiles.h"

#include <QFile>

namespace OrvTest {

namespace {

const char script[] = R"SH(#!/bin/sh
here=$(dirname "$0")
: > "$here/args"
previous=
for argument in "$@"; do
    printf '%s\n' "$argument" >> "$here/args"
    if [ "$previous" = "-o" ]; then
        if [ "$(cat "$here/mode")" = deliver ]; then cp "$here/delivered" "$argument"; else : > "$argument"; fi
    fi
    previous=$argument
done
mode=$(cat "$here/mode")
if [ "${mode%-past-term}" = hold ] && [ -z "$FAKE_COMPILER_RELEASED" ]; then
    # As a compiler's driver waits for a pass: a child waits until released
    # (or until the test's folder is gone, or ten minutes), then this script
    # runs again past the hold. "held" names the driver and the pass once
    # both run. In perl, for sh would take a SIGINT only once its child
    # ended; a compiler's driver ends at once. "hold-past-term": both note a
    # SIGTERM in "term" and go on.
    export FAKE_COMPILER_RELEASED=1
    exec perl -e '
        my ($here, $mode, @script) = @ARGV;
        if ($mode eq "hold-past-term") {
            $SIG{TERM} = sub { open(my $term, ">", "$here/term"); close($term); };
        }
        my $pass = fork();
        if ($pass == 0) {
            for (my $n = 0; $n < 30000 && !-e "$here/release" && -d $here; ++$n) {
                select(undef, undef, undef, 0.02);
            }
            exit(-e "$here/release" ? 0 : 1);
        }
        open(my $held, ">", "$here/held.part") or exit 97;
        print $held "$$ $pass\n";
        close($held);
        rename("$here/held.part", "$here/held");
        1 while waitpid($pass, 0) == -1 && $!{EINTR};
        exit 98 if $? != 0;
        exec @script;
    ' "$here" "$mode" "$0" "$@"
fi
# Written last and whole: a test that sees it sees the compiler's output file too.
pwd -P > "$here/cwd.part" && mv "$here/cwd.part" "$here/cwd"
case $mode in
succeed|deliver|hold|hold-past-term)
    echo "compiled"
    echo "note: nothing to say" >&2
    exit 0 ;;
fail|fail2)
    printf 'pump.cpp: In function\n'
    printf 'pump.cpp:3: error: ' >&2
    sleep 0.1
    printf 'expected ;\n' >&2
    printf '1 error\n'
    [ "$(cat "$here/mode")" = fail ] && exit 1
    exit 2 ;;
crash)
    kill -SEGV $$ ;;
hang)
    exec sleep 600 ;;
esac
exit 99
)SH";

} // namespace

FakeCompiler::FakeCompiler()
{
    QFile file(path());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(script);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeUser);
    }
    // Without a mode file the script would fall through its cases and exit with 99.
    setBehaviour(Succeed);
}

bool FakeCompiler::isValid() const
{
    return dir_.isValid() && QFile::exists(path());
}

QString FakeCompiler::path() const
{
    // The script finds its files through the folder of its own path, so it has to lie in the same
    // folder as they do.
    return file("fake-g++");
}

QString FakeCompiler::file(const char *name) const
{
    return dir_.filePath(QLatin1String(name));
}

void FakeCompiler::setBehaviour(Behaviour behaviour)
{
    // Indexed by Behaviour, so the order has to follow the enum: FailCode2 is 2 and gives "fail2".
    // The words are the ones the script's case branches match.
    static const char *const modes[] = {"succeed", "fail", "fail2", "crash", "hang", "deliver", "hold",
                                        "hold-past-term"};
    // Traces of an earlier run would answer for the next one, and a "release" left behind would
    // end a hold at once. The delivered file stays, so setDelivered() may come before or after.
    for (const char *name : {"args", "cwd", "held", "release", "term"})
        QFile::remove(file(name));
    QFile mode(file("mode"));
    if (mode.open(QIODevice::WriteOnly))
        mode.write(modes[behaviour]);
}

bool FakeCompiler::setDelivered(const QString &file)
{
    // QFile::copy() does not overwrite, so a second delivery would fail without this.
    QFile::remove(this->file("delivered"));
    return QFile::copy(file, this->file("delivered"));
}

QList<qint64> FakeCompiler::heldProcesses() const
{
    QList<qint64> processes;
    // The file holds "driver pass" on one line and is renamed into place, so both ids are there or
    // neither. Splitting empty text gives one empty piece, which is skipped.
    for (const QByteArray &id : OrvTest::readFile(file("held")).trimmed().split(' ')) {
        if (!id.isEmpty())
            processes << id.toLongLong();
    }
    return processes;
}

void FakeCompiler::release()
{
    // Opening creates the empty file. The pass looks for it every 0.02 seconds and exits with 0,
    // upon which the driver runs the script again past the hold.
    QFile(file("release")).open(QIODevice::WriteOnly);
}

bool FakeCompiler::tookTerm() const
{
    return QFile::exists(file("term"));
}

bool FakeCompiler::ran() const
{
    // The script writes this file before it acts on its mode, so it is there for a crash too, and
    // for a hang that still sleeps.
    return QFile::exists(file("cwd"));
}

QStringList FakeCompiler::recordedArguments() const
{
    QString text = QString::fromUtf8(OrvTest::readFile(file("args")));
    // Each argument ends with a newline; the last one would otherwise add an empty argument to the
    // list.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString FakeCompiler::recordedWorkingFolder() const
{
    // The script records the path with symbolic links resolved, so compare it with a canonical
    // path.
    return QString::fromUtf8(OrvTest::readFile(file("cwd"))).trimmed();
}

QString FakeCompiler::failureOutput()
{
    // Has to match what the script's fail branch prints, joined over its pieces.
    return QStringLiteral("pump.cpp: In function\n1 error\n");
}

QString FakeCompiler::failureErrorOutput()
{
    return QStringLiteral("pump.cpp:3: error: expected ;\n");
}

} // namespace OrvTest
