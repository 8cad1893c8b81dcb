#include "formato_protocolo.h"

#include "core/formatos.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace tolv {

QString ProtocoloParaGravar(const QString &protocolo) { return RemoverPontos(protocolo).trimmed(); }

QString ProtocoloParaExibir(const QString &protocolo)
{
    // A shorter protocol (the offline one has 23 characters) shows no empty groups.
    QStringList grupos = FormatarProtocolo(protocolo).split(QLatin1Char('.'));
    while (!grupos.isEmpty() && grupos.last().isEmpty())
        grupos.removeLast();
    return grupos.join(QLatin1Char('.'));
}

QString ValorArquivoControle(const QDateTime &modificacao)
{
    // The index package uses the same number, from the same digits of its time.
    return QStringLiteral("%1").arg(NumeroIntegridadePacote(modificacao), 10, 10, QLatin1Char('0'));
}

QString CaminhoArquivoControle(const QString &caminhoArquivo)
{
    const QFileInfo info(caminhoArquivo);
    const QString base = info.suffix().isEmpty() ? caminhoArquivo : caminhoArquivo.left(caminhoArquivo.size() - info.suffix().size() - 1);
    return base + QStringLiteral(".TL1");
}

bool GravarArquivoControle(const QString &caminhoArquivo)
{
    const QFileInfo info(caminhoArquivo);
    if (!info.isFile())
        return false;
    QFile f(CaminhoArquivoControle(caminhoArquivo));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray linha = ValorArquivoControle(info.lastModified()).toLatin1() + "\r\n";
    return f.write(linha) == linha.size() && f.flush();
}

} // namespace tolv
