// A program of the build run as a process, as a user's shell runs it.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace Brivona::Prove {

struct EsitoProcesso {
    int codice = -1; // -1: it did not end normally within the time
    QByteArray out;
    QByteArray err;
};

// The system's environment with the regional settings from LC_ALL alone
// (LANG, LANGUAGE and every other LC_ variable removed).
inline QProcessEnvironment AmbienteRegionale(const QString &lcAll) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString &nome : ambiente.keys()) {
        if (nome == QLatin1String("LANG") || nome == QLatin1String("LANGUAGE") ||
            nome.startsWith(QLatin1String("LC_"))) {
            ambiente.remove(nome);
        }
    }
    ambiente.insert(QStringLiteral("LC_ALL"), lcAll);
    return ambiente;
}

// Waits up to 5 minutes for the started process to end, and collects its
// exit code and outputs. The limit only catches a hang: a busy machine or
// the sanitizer build may take many times the usual few seconds.
inline EsitoProcesso Concluso(QProcess &processo) {
    EsitoProcesso esito;
    if (!processo.waitForFinished(300000) || processo.exitStatus() != QProcess::NormalExit) {
        return esito;
    }
    esito.codice = processo.exitCode();
    esito.out = processo.readAllStandardOutput();
    esito.err = processo.readAllStandardError();
    return esito;
}

} // namespace Brivona::Prove
