// HTML as Open reads it (LeggiHtml), beside Qt's own reader (the box's
// setHtml, which Open used before): nested elements, nested tables laid
// out, and a long list.
#include "testoricco/html.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace Brivona;

namespace {

QString Annidati(const char *apertura, qsizetype livelli, const QString &fondo) {
    return QString::fromLatin1(apertura).repeated(livelli) + fondo;
}

// n nested div around one word: read up to ProfonditaMassimaHtml, refused
// past it.
void BM_LeggiHtmlDiv(benchmark::State &stato) {
    const QString html = Annidati("<div>", stato.range(0), QStringLiteral("fondo"));
    for (auto _ : stato) {
        QTextDocument documento;
        benchmark::DoNotOptimize(LeggiHtml(html, documento, QString()));
    }
}

// The same in Qt's reader, which takes time growing with the square of the
// depth (200000 levels do not end).
void BM_QtSetHtmlDiv(benchmark::State &stato) {
    const QString html = Annidati("<div>", stato.range(0), QStringLiteral("fondo"));
    for (auto _ : stato) {
        QTextDocument documento;
        documento.setHtml(html);
        benchmark::DoNotOptimize(documento.characterCount());
    }
}

// Tables nested n deep around a table of 1000 cells, read and laid out:
// Qt lays each table out again for every table around it.
void BM_TabelleAnnidate(benchmark::State &stato) {
    const QString celle =
        QStringLiteral("<table border=1>") +
        QStringLiteral("<tr>%1").arg(QStringLiteral("<td>c</td>").repeated(10)).repeated(100);
    const QString html = Annidati("<table border=1><tr><td>", stato.range(0) - 1, celle);
    for (auto _ : stato) {
        QTextDocument documento;
        if (!LeggiHtml(html, documento, QString()).isEmpty())
            stato.SkipWithError("refused");
        documento.setTextWidth(800);
        benchmark::DoNotOptimize(documento.size());
    }
}

// A list of n items: Qt's reader is quadratic in the items, and LeggiHtml
// copies the document it read into the box's.
void BM_LeggiHtmlElenco(benchmark::State &stato) {
    const QString html = QStringLiteral("<ul>") + QStringLiteral("<li>voce").repeated(stato.range(0));
    for (auto _ : stato) {
        QTextDocument documento;
        benchmark::DoNotOptimize(LeggiHtml(html, documento, QString()));
    }
}

void BM_QtSetHtmlElenco(benchmark::State &stato) {
    const QString html = QStringLiteral("<ul>") + QStringLiteral("<li>voce").repeated(stato.range(0));
    for (auto _ : stato) {
        QTextDocument documento;
        documento.setHtml(html);
        benchmark::DoNotOptimize(documento.characterCount());
    }
}

} // namespace

BENCHMARK(BM_LeggiHtmlDiv)->Arg(1000)->Arg(8000)->Arg(16000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSetHtmlDiv)->Arg(1000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabelleAnnidate)
    ->Arg(1)
    ->Arg(3)
    ->Arg(ProfonditaMassimaTabelleHtml)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeggiHtmlElenco)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSetHtmlElenco)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    QGuiApplication applicazione(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
