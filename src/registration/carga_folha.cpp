// The payroll import's load: every line of a file that passed all checks, in one
// transaction; a line that cannot be stored undoes the whole file.

#include "core/formatos.h"
#include "core/jobs/tarefa.h"
#include "core/transaction_guard.h"
#include "formats/folha/layout_folha.h"
#include "formats/folha/leitor_folha.h"
#include "formats/folha/registros_folha.h"
#include "registration/cadastro_gravado.h"
#include "registration/importacao_folha.h"
#include "registration/importacao_folha_objetos.h"

#include <QSet>

namespace tolv {

using namespace layout_folha;

namespace {
// Message numbers given to f.Na. 372 is the one for the "0372" code mapped at the end of Carregar,
// and 250 is used for any other load failure.
constexpr int kFalhaCarga = 250;
constexpr int kDepositoNaoCalculavel = 372;
} // namespace

// Stage 3 of the import. It loads the stored workers, then applies each line in order inside one
// transaction and stops at the first failing line. After all lines it re-totals the complements,
// then commits and fills the summary. Any failure rolls back and registers a single error against
// the failing line.
bool TImportacaoFolha::Carregar()
{
    if (m_contexto)
        m_contexto->IniciarEtapa(3);
    const FolhaLida &f = *m_folha;
    TransactionGuard transacao(m_banco);
    // Rollback errors are swallowed, so the error registered afterwards is always the line's own.
    const auto desfazer = [&transacao] {
        try {
            transacao.Rollback();
        } catch (const std::exception &) {
            // the connection is gone; nothing was committed
        }
    };

    // The workers already stored, read once: a new link then needs no query to
    // know whether its worker is to be inserted or updated.
    try {
        m_obj->referencias.CarregarTrabalhadores();
    } catch (const std::exception &) {
        desfazer();
        Registrar(f.Na(0, kFalhaCarga, {}, 0));
        return false;
    }

    QSet<qint64> pisCarregados;
    int linhaFalha = -1;
    QString codigoFalha;
    QString competenciaFalha;
    const int n = f.Quantidade();
    for (int i = 0; i < n; ++i) {
        // Cancellation is checked before each line. It rolls back and registers no error.
        if (Cancelado()) {
            desfazer();
            return false;
        }
        // The current index and type are kept in members so the apply methods and their warnings
        // can refer to the line.
        m_indice = i;
        m_tipo = f.Tipo(i);
        bool aplicada = false;
        try {
            aplicada = AplicarLinha(f.Linhas.at(i), m_tipo, competenciaFalha);
        } catch (const std::exception &) {
            aplicada = false;
            // A code the failing method set before throwing is kept. Otherwise "0144" is used.
            if (m_codigoCarga.isEmpty())
                m_codigoCarga = QStringLiteral("0144");
        }
        if (!aplicada) {
            linhaFalha = i;
            codigoFalha = m_codigoCarga;
            break;
        }
        // A set is used so a worker with several links counts once. For example, 3 type-40 lines
        // carrying 2 distinct PIS numbers give Trabalhadores = 2.
        if (m_tipo == 40)
            pisCarregados.insert(m_obj->vinculo().NU_PIS);
        Avancar();
    }

    if (linhaFalha < 0) {
        try {
            // One re-total over the complements after all lines. Its failure is registered against
            // the last line with the complement's code.
            if (!m_obj->complemento.TotalizarVinculos(-1, 0, DataNula, -1, -1)) {
                linhaFalha = n - 1;
                codigoFalha = m_obj->complemento.CodigoMensagem;
            } else if (m_contexto && !m_contexto->EntrarFaseFinal()) {
                // Cancelled at the last moment: nothing is kept.
                desfazer();
                return false;
            } else {
                transacao.Commit();
                m_resumo.Trabalhadores = int(pisCarregados.size());
                m_alteracoes.Raiz = m_cadastro->Raiz();
                if (m_contexto)
                    m_contexto->ConcluirEtapa(3);
                return true;
            }
        } catch (const std::exception &) {
            // An exception while re-totalling or committing is registered as "0144" against the
            // last line.
            linhaFalha = n - 1;
            codigoFalha = QStringLiteral("0144");
        }
    }

    desfazer();
    // Only "0372" registers the competence captured by AplicarComplemento.
    if (codigoFalha == QLatin1String("0372"))
        Registrar(f.Na(linhaFalha, kDepositoNaoCalculavel, competenciaFalha, 0));
    else
        Registrar(f.Na(linhaFalha, kFalhaCarga, {}, 0));
    return false;
}

bool TImportacaoFolha::AplicarLinha(const QString &l, int tipo, QString &competenciaFalha)
{
    // The code is cleared per line, so a failure never reports an earlier line's code.
    m_codigoCarga.clear();
    switch (tipo) {
    case 0: return AplicarResponsavel(l);
    case 10: return AplicarEmpresa(l);
    case 40: return AplicarTrabalhador(l);
    case 43:
    case 44:
    case 45: return AplicarComplemento(l, tipo, competenciaFalha);
    // Record types not listed here are accepted without writing anything.
    default: return true;
    }
}

bool TImportacaoFolha::AplicarResponsavel(const QString &l)
{
    LerResponsavel(l);
    TResponsavel &r = m_obj->responsavel;
    const auto aoAlterarRaiz = [this](const TRaizArvore &raiz) {
        m_cadastro->AlterarRaiz(raiz);
        m_alteracoes.RaizAlterada = true;
    };
    // Salvar receives the cached root and a callback that replaces it and flags the change.
    // GravarAbertura runs only after Salvar succeeds.
    if (!r.Salvar(m_cadastro->Raiz(), aoAlterarRaiz) || !r.GravarAbertura()) {
        m_codigoCarga = r.CodigoMensagem;
        return false;
    }
    m_resumo.DataRecolhimento = r.DataPagamentoAbertura;
    return true;
}

bool TImportacaoFolha::AplicarEmpresa(const QString &l)
{
    LerEmpresa(l);
    TEmpresa &e = m_obj->empresa;
    // The number comes from the raw inscription field of the line, and the type from the parsed
    // employer.
    const ChaveEmpregador chave{e.TipoInscricao, Numero(Bruto(l, reg10::Inscricao))};
    ++m_resumo.Empregadores;
    // The check uses the snapshot loaded before the import, not a query.
    if (m_cadastro->PossuiEmpregador(chave.TipoInscricao, chave.Inscricao)) {
        if (!e.Alterar()) {
            m_codigoCarga = e.CodigoMensagem;
            return false;
        }
        m_alteracoes.EmpregadoresAlterados << chave;
        // The responsible party is also this employer: its row becomes "A".
        const TRegRegistro &r0 = RegistroDaLinha(m_folha->Registros, 0);
        if (Numero(r0.TipoInscricao) == chave.TipoInscricao && Numero(r0.Inscricao) == chave.Inscricao) {
            // The UPDATE changes every row in state "R", and the cached root follows only when it
            // was "R".
            m_banco.Executar(
                QStringLiteral("UPDATE SFGTBG02_EMPRESA SET IC_ESTADO_EMPRESA = 'A' WHERE IC_ESTADO_EMPRESA = 'R'"));
            TRaizArvore raiz = m_cadastro->Raiz();
            if (raiz.Tipo == QLatin1String("R")) {
                raiz.Tipo = QStringLiteral("A");
                m_cadastro->AlterarRaiz(raiz);
                m_alteracoes.RaizAlterada = true;
            }
        }
        return true;
    }
    if (!e.Incluir()) {
        m_codigoCarga = e.CodigoMensagem;
        return false;
    }
    m_alteracoes.EmpregadoresIncluidos << chave;
    ++m_resumo.EmpregadoresNovos;
    return true;
}

bool TImportacaoFolha::AplicarTrabalhador(const QString &l)
{
    LerTrabalhador(l);
    TTrabalhador &t = m_obj->trabalhador;
    TVinculo &v = m_obj->vinculo();
    const ChaveVinculo chave = v.Chave();
    ++m_resumo.Vinculos;

    // The state comes from the snapshot. -1 means the link is new.
    const int estado = m_cadastro->EstadoVinculo(chave);
    if (estado < 0) {
        // Whether the link and its worker exist is known here (the stored links,
        // the stored workers and those loaded so far): the insert is spared its
        // two lookups.
        TReferenciasCadastro &referencias = m_obj->referencias;
        const Existencia trabalhador =
            referencias.TrabalhadorGravado(chave.Pis) ? Existencia::Existe : Existencia::NaoExiste;
        // The link is passed as not existing, and the worker's existence comes from the
        // references.
        if (!t.Incluir(Existencia::NaoExiste, trabalhador)) {
            m_codigoCarga = t.CodigoMensagem;
            return false;
        }
        // Recording the PIS makes a later line for the same worker update it instead of inserting
        // it again.
        referencias.AnotarTrabalhador(chave.Pis);
        m_alteracoes.VinculosIncluidos << chave;
        ++m_resumo.VinculosNovos;
        return true;
    }

    // A closed link taken up again by the payroll is available once more, without
    // the values computed for the rescission it was sent with (as a withdrawal
    // leaves it; cleared while the stored state still says closed); a marked or
    // processed one keeps its state.
    if (estado == 2) {
        TRescisao &calculo = m_obj->rescisao;  // only its code changes
        if (!calculo.LimparCalculo(chave.TipoInscricao, chave.Categoria, chave.Admissao, chave.Pis, chave.Inscricao)) {
            m_codigoCarga = calculo.CodigoMensagem;
            return false;
        }
    }
    // For example, state 1 stays 1, 3 stays 3, and 2 becomes 0.
    v.IC_ESTADO_MOVIMENTO = qint16(estado == 2 ? 0 : estado);
    if (!t.Alterar(false)) {
        m_codigoCarga = t.CodigoMensagem;
        return false;
    }

    TAlteracaoCadastral &alteracao = m_obj->alteracao;
    // The objects in m_obj are reused across lines, so each is cleared before the key is set.
    alteracao.Limpar();
    alteracao.NU_TIPO_INSO_EMPRA = QString::number(chave.TipoInscricao);
    alteracao.NU_INSCRICAO = QString::number(chave.Inscricao);
    alteracao.NU_PIS = QString::number(chave.Pis);
    alteracao.NU_CATEGORIA = QString::number(chave.Categoria);
    alteracao.DT_ADMISSAO_VINCULO = chave.Admissao;
    // The link's rows in the alteration table are removed. A failure is reported as "0144".
    if (!alteracao.Excluir(false)) {
        m_codigoCarga = QStringLiteral("0144");
        return false;
    }

    TComplementoSaldo &complemento = m_obj->complemento;
    complemento.Limpar();
    complemento.NU_TIPO_INSO_EMPRA = qint16(chave.TipoInscricao);
    complemento.NU_INSCRICAO = chave.Inscricao;
    complemento.NU_PIS = chave.Pis;
    complemento.NU_CATEGORIA = qint16(chave.Categoria);
    complemento.DT_ADMISSAO_VINCULO = chave.Admissao;
    // The result of this delete is not checked, so the line continues either way.
    complemento.Excluir(true, false);

    // The bank's balances of a link closed or processed before this import are
    // what its rescission was sent with: they stay.
    if (estado != 2 && estado != 3) {
        TContaSaldoTrabalhador &conta = m_obj->conta;
        conta.DefinirChave(chave);
        // Links in states 0 and 1 lose their stored bank balances here.
        if (!conta.ExcluirSaldos(false, false, true)) {
            m_codigoCarga = QStringLiteral("0144");
            return false;
        }
    }
    // The rescission balance is recomputed only when the shared rescission object's origin is "N".
    if (m_obj->rescisao.IC_ORIGEM_SALDO_RESCISORIO == QLatin1String("N"))
        t.AtualizarSaldoRescisorio(chave.TipoInscricao, chave.Categoria, chave.Admissao, chave.Pis, chave.Inscricao);
    m_alteracoes.VinculosAlterados << chave;
    return true;
}

// Each pair with a positive competence number is inserted through the shared complement object,
// and pairs at or below zero are skipped. On failure, the month text followed by the year text is
// handed back for the error message.
bool TImportacaoFolha::AplicarComplemento(const QString &l, int tipo, QString &competenciaFalha)
{
    const ComplementoFolha f = LerComplemento(l, tipo);
    TComplementoSaldo &k = m_obj->complemento;
    for (const ParFolha &par : f.Pares) {
        if (par.NumeroCompetencia() <= 0)
            continue;
        k.AA_COMPETENCIA = par.Ano();
        k.MM_COMPETENCIA = par.Mes();
        k.VR_REMUNERACAO = par.Remuneracao();
        if (!k.Incluir()) {
            m_codigoCarga = k.CodigoMensagem;
            competenciaFalha = k.MM_COMPETENCIA + k.AA_COMPETENCIA;
            return false;
        }
        // A line inserted without an index is still stored. It adds a warning that gives the
        // 1-based line number and the edital date.
        if (k.SemIndice) {
            const TRegRegistro &r = RegistroDaLinha(m_folha->Registros, m_indice);
            m_resumo.Avisos << QStringLiteral("Linha %1, trabalhador %2 (PIS %3), registro %4: competência %5/%6 "
                                              "gravada sem juros e atualização monetária, pois falta o índice "
                                              "simplificado do edital %7.")
                                   .arg(m_indice + 1)
                                   .arg(r.NomeTrabalhador, SemBrancosFinais(r.Pis), TextoTipo(tipo),
                                        k.MM_COMPETENCIA, k.AA_COMPETENCIA,
                                        FormatarData(QStringLiteral("mm/yyyy"), m_dataEdital));
        }
        // Counts each stored pair, including those inserted without an index.
        ++m_resumo.LinhasComplemento;
    }
    return true;
}

} // namespace tolv
