// A small HTTP server on 127.0.0.1 for the browser tests: fixed pages with
// titles, a slow page, a page with frames, a redirect, and a log of the
// paths asked for.
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace Brivona::Test {

// Works entirely from signals: a new connection is hooked up, its bytes are gathered until the
// request head is whole, then the path is logged, looked up and answered. It needs a running event
// loop in its thread.
class ServerHttp : public QObject {
    Q_OBJECT
public:
    struct Pagina {
        QByteArray stato = "200 OK";
        QByteArray intestazioni;
        QByteArray corpo;
        int ritardoMs = 0; // 0: answer at once; -1: never answer
    };

    explicit ServerHttp(QObject *parent = nullptr) : QObject(parent) {
        connect(&m_server, &QTcpServer::newConnection, this, &ServerHttp::NuovaConnessione);
    }

    // Port 0 lets the system choose a free one, so Indirizzo gives a usable address only after
    // this has returned true.
    bool Avvia() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString Indirizzo(const QString &percorso) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(percorso);
    }
    // Adding a path again replaces its page. The key must equal the request's target, query
    // included: "/a" doesn't answer "/a?x=1".
    void Aggiungi(const QByteArray &percorso, const Pagina &pagina) { m_pagine.insert(percorso, pagina); }
    void AggiungiTitolata(const QByteArray &percorso, const QByteArray &titolo, int ritardoMs = 0) {
        Pagina p;
        p.corpo = "<html><head><title>" + titolo + "</title></head><body><p>" + titolo + "</p></body></html>";
        p.ritardoMs = ritardoMs;
        Aggiungi(percorso, p);
    }
    // How many times the path was asked for.
    int Richieste(const QByteArray &percorso) const {
        return int(m_log.count(QString::fromLatin1(percorso)));
    }
    QStringList log() const { return m_log; }

private:
    void NuovaConnessione() {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { Leggi(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }
    void Leggi(QTcpSocket *s) {
        // A request may arrive in pieces, so the bytes are kept per socket until the blank line
        // that ends the head.
        QByteArray &buffer = m_buffer[s];
        buffer += s->readAll();
        const qsizetype fine = buffer.indexOf("\r\n\r\n");
        if (fine < 0)
            return;
        // "GET /a HTTP/1.1" splits into three parts, and part 1 is "/a".
        const QList<QByteArray> riga = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_buffer.remove(s);
        QByteArray percorso = riga.size() >= 2 ? riga.at(1) : QByteArray("/");
        // Logged before the lookup, so unknown and never answered paths count in Richieste too.
        m_log.append(QString::fromLatin1(percorso));
        Pagina p;
        if (m_pagine.contains(percorso)) {
            p = m_pagine.value(percorso);
        } else {
            p.stato = "404 Not Found";
            p.corpo = "<html><head><title>Non trovata</title></head></html>";
        }
        if (p.ritardoMs < 0)
            return;
        // The socket may be deleted during the delay; the QPointer is then null and the answer is
        // dropped.
        QPointer<QTcpSocket> socket(s);
        auto rispondi = [socket, p] {
            if (!socket)
                return;
            // The blank line follows intestazioni directly, so each header in it must bring its
            // own "\r\n", as in "Location: /b\r\n".
            socket->write("HTTP/1.1 " + p.stato +
                          "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(p.corpo.size()) + "\r\nConnection: close\r\n" + p.intestazioni +
                          "\r\n" + p.corpo);
            socket->disconnectFromHost();
        };
        if (p.ritardoMs == 0)
            rispondi();
        else
            QTimer::singleShot(p.ritardoMs, this, rispondi);
    }

    QTcpServer m_server;
    QHash<QByteArray, Pagina> m_pagine;
    QHash<QTcpSocket *, QByteArray> m_buffer;
    QStringList m_log;
};

} // namespace Brivona::Test
