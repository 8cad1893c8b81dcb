/*
 * Builds a report for preview: employer guides, worker receipts, or one processed guide. Each
 * builds its report while a CursorOcupado is alive, then either previews it with Visualizar or
 * shows the report's message code, prefixed with the caller's prefix, in an OK box.
 */
#include "ui/impressao_guias_ui.h"

#include "core/codigos.h"
#include "core/formatos.h"
#include "guides/guia_trabalhador.h"
#include "core/utilitarios.h"
#include "report/rel_comprovante.h"
#include "report/rel_guia_totalizadora.h"
#include "ui/cursor_ocupado.h"
#include "ui/frm_preview.h"

namespace tolv {

namespace {

// The code gets the caller's prefix through CodigoComPrefixo, and OK is the only and default
// button.
void MostrarCodigo(const QString &prefixo, const QString &codigo, TipoMensagem tipo)
{
    TUtilitarios::Instancia().MostrarMensagem(CodigoComPrefixo(prefixo, codigo), tipo, {Botao::Ok}, {}, Botao::Ok);
}

} // namespace

void VisualizarGuias(TDBUtils &banco, const TListaDadoEmpresa &lista, const QString &ordem, const QString &prefixo,
                     QWidget *parent)
{
    RelGuiaTotalizadora rel(banco);
    bool ok;
    {
        CursorOcupado ocupado;
        rel.versao = VersaoSistema(true, &banco);
        ok = rel.ImprimirGuias(lista, ordem);
    }
    if (!ok) {
        // With no code from the report, codigos::ErroBanco is shown instead.
        MostrarCodigo(prefixo, rel.CodigoMensagem().isEmpty() ? codigos::ErroBanco : rel.CodigoMensagem(),
                      TipoMensagem::Erro);
        return;
    }
    Visualizar(rel, parent);
}

void VisualizarComprovantes(TDBUtils &banco, const QString &codigo, const QStringList &chaves, const QString &ordem,
                            const QString &prefixo, QWidget *parent)
{
    RelComprovanteTrabalhador rel(banco);
    bool ok;
    {
        CursorOcupado ocupado;
        rel.versao = VersaoSistema(true, &banco);
        ok = rel.ImprimirComprovantes(codigo, chaves, nullptr, ordem);
    }
    if (!ok) {
        // This path has no fallback; the report's own code is shown even when empty.
        MostrarCodigo(prefixo, rel.CodigoMensagem(), TipoMensagem::Erro);
        return;
    }
    Visualizar(rel, parent);
}

bool ImprimirGuiaProcessada(TDBUtils &banco, const ChaveVinculo &chave, const QString &prefixo, QWidget *parent)
{
    ComprovanteGuiaProcessada c;
    {
        CursorOcupado ocupado;
        c = PrepararComprovanteGuiaProcessada(banco, chave, VersaoSistema(true, &banco));
    }
    // Without a report, code "0434" is shown as information and any other code as an error; false
    // is returned either way.
    if (!c.relatorio) {
        MostrarCodigo(prefixo, c.codigoMensagem,
                      c.codigoMensagem == QLatin1String("0434") ? TipoMensagem::Informacao : TipoMensagem::Erro);
        return false;
    }
    Visualizar(*c.relatorio, parent);
    return true;
}

} // namespace tolv
