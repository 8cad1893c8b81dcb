/*
 * Turns the rescission records into numbered 500-character lines and keeps the running totals that
 * the closing records carry. Every operation goes through adicionar, which stamps the next
 * sequence number and appends the line only when EscreverRegistro accepts it. Empregador opens a
 * block and remembers its record 10 and line index, so CodigoBarrasEmpregador can rewrite that
 * line later. Trabalhador, Valores and Complementos add to the block totals. FecharEmpregador
 * writes record 80 and folds the block into the file totals, which Trailer writes as record 90.
 */
#include "escritor_rescisorio.h"

#include "core/formatos.h"
#include "fixedwidth/linha_fixa.h"

namespace tolv {

TotaisRescisorio &TotaisRescisorio::operator+=(const TotaisRescisorio &o)
{
    Remuneracao += o.Remuneracao;
    Deposito += o.Deposito;
    Jam += o.Jam;
    Multa += o.Multa;
    Contribuicao += o.Contribuicao;
    MultaContribuicao += o.MultaContribuicao;
    BaseMulta += o.BaseMulta;
    Registros40 += o.Registros40;
    Registros42 += o.Registros42;
    Registros44 += o.Registros44;
    Registros45 += o.Registros45;
    Registros46 += o.Registros46;
    return *this;
}

namespace {

// A field as written, read back as a number (0 when not all digits).
template <typename C>
qint64 Numero(const RegistroFixo<C> &r, C campo)
{
    // The value is read back through CampoNumerico at the layout width of the field, so the totals
    // follow the field as laid out; anything that is not all digits counts as 0.
    const CampoLayout &c = Layout<C>()[std::size_t(campo)];
    const QString texto = CampoNumerico(r[campo], c.Largura);
    return EhNumerico(texto) ? texto.toLongLong() : 0;
}

QString Texto(qint64 n) { return QString::number(n); }

} // namespace

template <typename C>
bool EscritorRescisorio::adicionar(RegistroFixo<C> &registro)
{
    // The sequence is the number of lines already added plus one: the header gets 1, and after a
    // header and one record 10 the next record 40 gets 3. The field is set on the caller's record
    // even when the line is then rejected.
    registro[C::Sequencia] = QString::number(m_linhas.size() + 1);
    const std::optional<QString> linha = EscreverRegistro(registro);
    if (!linha)
        return false;
    m_linhas << *linha;
    return true;
}

bool EscritorRescisorio::Cabecalho(Registro00 registro) { return adicionar(registro); }

bool EscritorRescisorio::Empregador(Registro10 registro)
{
    if (!adicionar(registro))
        return false;
    // The record is kept with its sequence already stamped, so a later barcode rewrite puts the
    // same sequence back at the same index.
    m_registro10 = registro;
    m_linha10 = int(m_linhas.size()) - 1;
    m_bloco = {};
    ++m_empregadores;
    return true;
}

bool EscritorRescisorio::Trabalhador(Registro40 registro)
{
    if (!adicionar(registro))
        return false;
    m_bloco.Registros40 += 1;
    // Block remuneration is the sum of these three fields; SaldoMulta feeds BaseMulta instead.
    m_bloco.Remuneracao += Numero(registro, Campo40::RemuneracaoAnterior) + Numero(registro, Campo40::RemuneracaoRescisao)
                           + Numero(registro, Campo40::ValorAviso);
    m_bloco.BaseMulta += Numero(registro, Campo40::SaldoMulta);
    return true;
}

bool EscritorRescisorio::Valores(Registro42 registro)
{
    if (!adicionar(registro))
        return false;
    m_bloco.Registros42 += 1;
    // The twenty amounts come as four groups of five (Deposito, Jam, Multa, Contribuicao,
    // MultaContribuicao). Group b uses indices 5b to 5b+4, so b = 2 reads indices 10 to 14.
    for (int b = 0; b < 4; ++b) {
        m_bloco.Deposito += Numero(registro, ValorRegistro42(5 * b));
        m_bloco.Jam += Numero(registro, ValorRegistro42(5 * b + 1));
        m_bloco.Multa += Numero(registro, ValorRegistro42(5 * b + 2));
        m_bloco.Contribuicao += Numero(registro, ValorRegistro42(5 * b + 3));
        m_bloco.MultaContribuicao += Numero(registro, ValorRegistro42(5 * b + 4));
    }
    return true;
}

bool EscritorRescisorio::Complementos(int tipo, const ChaveRegistroGuia &chave, std::span<const ParComplemento> pares)
{
    if (pares.empty())
        return true;
    RegistroComplemento registro;
    registro[CampoComplemento::TipoRegistro] = QString::number(43 + tipo);
    DefinirChave(registro, chave);
    int escritos = 0;
    // A record per 21 pairs, and one more for the rest: zero-filled, or only the
    // key when the pairs filled the records exactly.
    for (std::size_t inicio = 0;; inicio += kParesPorComplemento) {
        // For example, 45 pairs give records of 21, 21 and 3 pairs. 42 pairs give 21, 21 and then
        // a record with n = 0 that carries only the key. The loop stops at the first record
        // holding fewer than 21 pairs.
        const std::size_t n = std::min<std::size_t>(kParesPorComplemento, pares.size() - inicio);
        registro[CampoComplemento::Pares] = *MontarPares(pares.subspan(inicio, n));
        if (!adicionar(registro))
            return false;
        ++escritos;
        if (n < std::size_t(kParesPorComplemento))
            break;
    }
    (tipo == 1 ? m_bloco.Registros44 : tipo == 2 ? m_bloco.Registros45 : m_bloco.Registros46) += escritos;
    return true;
}

bool EscritorRescisorio::CodigoBarrasEmpregador(const QString &codigoBarras, const QString &digitosLinhaDigitavel)
{
    // There is no open block, either because none was opened yet or because FecharEmpregador
    // already closed it.
    if (m_linha10 < 0)
        return false;
    Registro10 registro = m_registro10;
    registro[Campo10::CodigoBarras] = codigoBarras;
    registro[Campo10::DigitosLinhaDigitavel] = digitosLinhaDigitavel;
    const std::optional<QString> linha = EscreverRegistro(registro);
    if (!linha)
        return false;
    // State changes only on success: a rejected line leaves both the stored record and the line
    // untouched. The block totals never change here.
    m_registro10 = registro;
    m_linhas[m_linha10] = *linha;
    return true;
}

bool EscritorRescisorio::FecharEmpregador()
{
    const TotaisRescisorio &t = m_bloco;
    Registro80 r;
    // Record 80 names the block by the inscription of its record 10 and carries the block totals,
    // not the file totals.
    r[Campo80::TipoInscricao] = m_registro10[Campo10::TipoInscricao];
    r[Campo80::Inscricao] = m_registro10[Campo10::Inscricao];
    r[Campo80::Deposito] = Texto(t.Deposito);
    r[Campo80::Jam] = Texto(t.Jam);
    r[Campo80::Multa] = Texto(t.Multa);
    r[Campo80::Contribuicao] = Texto(t.Contribuicao);
    r[Campo80::MultaContribuicao] = Texto(t.MultaContribuicao);
    r[Campo80::Remuneracao] = Texto(t.Remuneracao);
    r[Campo80::SaldoMulta] = Texto(t.BaseMulta);
    r[Campo80::Registros40] = Texto(t.Registros40);
    r[Campo80::Registros42] = Texto(t.Registros42);
    r[Campo80::Registros44] = Texto(t.Registros44);
    r[Campo80::Registros45] = Texto(t.Registros45);
    r[Campo80::Registros46] = Texto(t.Registros46);
    if (!adicionar(r))
        return false;
    // This is reached only once record 80 is added; if adding fails, the block stays open with its
    // totals.
    m_totais += m_bloco;
    m_bloco = {};
    m_linha10 = -1;
    return true;
}

bool EscritorRescisorio::Trailer()
{
    // This holds closed blocks only, so the last block must pass through FecharEmpregador before
    // this call.
    const TotaisRescisorio &t = m_totais;
    Registro90 r;
    r[Campo90::Remuneracao] = Texto(t.Remuneracao);
    r[Campo90::Deposito] = Texto(t.Deposito);
    r[Campo90::Jam] = Texto(t.Jam);
    r[Campo90::Multa] = Texto(t.Multa);
    r[Campo90::Contribuicao] = Texto(t.Contribuicao);
    r[Campo90::MultaContribuicao] = Texto(t.MultaContribuicao);
    r[Campo90::Registros40] = Texto(t.Registros40);
    r[Campo90::Registros42] = Texto(t.Registros42);
    r[Campo90::Registros44] = Texto(t.Registros44);
    r[Campo90::Registros45] = Texto(t.Registros45);
    r[Campo90::Registros46] = Texto(t.Registros46);
    return adicionar(r);
}

QByteArray EscritorRescisorio::Conteudo() const { return MontarConteudo(m_linhas); }

} // namespace tolv
