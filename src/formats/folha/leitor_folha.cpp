/*
 * Reads a payroll import file and checks its structure and order, without touching a database.
 * LerFolha first demands at least four lines with 00, 10 and 40 on top and 90 last. LerRegistros
 * then checks each line's length and type while filling the per-line register, VerificarSequencia
 * checks which record may follow which, and VerificarOrdem runs only when both passes succeed.
 * Each structure check stops at its first finding, so Estrutura holds at most one entry, and Na
 * and Tipo read the register those passes fill.
 */
#include "leitor_folha.h"

#include "core/formatos.h"
#include "fixedwidth/linha_fixa.h"
#include "layout_folha.h"

namespace tolv {

using namespace layout_folha;

namespace {

// Catalog codes of the structure and order findings.
constexpr int kEstruturaInvalida = 385;   // missing or misplaced first/second/third/last record; line length
constexpr int kTipoInvalido = 113;
constexpr int kSequencia = 135;
constexpr int kForaDeOrdem = 232;
constexpr int kEmpregadorRepetido = 386;
// A worker whose employer key differs from the latest 10's, or a complement that does not repeat
// the latest 40's key.
constexpr int kOutroTrabalhador = 349;
constexpr int kTrabalhadorRepetido = 359;
// A 90 whose nines field is not all nines; it is logged without ending the order check.
constexpr int kSemNoves = 10;

// Structure findings name no record type, and the responsible party straight from
// the first line when it is a header (the register may not be filled yet).
InconsistenciaFolha Estrutura(const QStringList &linhas, int codigo, const QString &conteudo, int linha)
{
    InconsistenciaFolha i;
    i.Codigo = codigo;
    i.Linha = linha;
    i.Conteudo = conteudo;
    // The raw first line is checked, not the register; an empty list, or a first line of another
    // type, leaves the three responsible columns blank.
    if (!linhas.isEmpty() && Bruto(linhas.first(), kTipoRegistro) == QLatin1String("00")) {
        i.TipoInscricaoResponsavel = Texto(linhas.first(), reg00::TipoInscricao);
        i.InscricaoResponsavel = Texto(linhas.first(), reg00::Inscricao);
        i.RazaoSocialResponsavel = Texto(linhas.first(), reg00::RazaoSocial);
    }
    return i;
}

// Holds a reference to the caller's callbacks, so the AcompanhamentoLeitura must outlive both
// passes; an empty callback counts as never cancelled and no progress.
struct Passo {
    const AcompanhamentoLeitura &a;
    bool cancelado() const { return a.cancelado && a.cancelado(); }
    void avancar() const
    {
        if (a.avancar)
            a.avancar();
    }
};

// First pass: every line 360 characters of a known type; fills the register.
// False when the file was refused or the read cancelled.
bool LerRegistros(FolhaLida &f, const Passo &passo)
{
    const QStringList &linhas = f.Linhas;
    const int n = f.Quantidade();
    // Before any record 10 or 40 the "latest" one is the first line.
    int ultimaEmpresa = 0;
    int ultimoTrabalhador = 0;
    for (int i = 0; i < n; ++i) {
        if (passo.cancelado()) {
            f.Cancelado = true;
            return false;
        }
        const QString &l = linhas.at(i);
        // Two records glued on one line (or a cut one) would shift every field
        // after the first: the whole file is refused.
        if (l.size() != kTamanhoLinha) {
            // A line of 359 characters gives the content "Tamanho da linha: 359" at its 1-based
            // number i + 1.
            f.Estrutura << Estrutura(linhas, kEstruturaInvalida, QStringLiteral("Tamanho da linha: %1").arg(l.size()),
                                     i + 1);
            return false;
        }
        const int tipo = LerTipoRegistro(l);
        if (tipo < 0) {
            f.Estrutura << Estrutura(linhas, kTipoInvalido, Bruto(l, kTipoRegistro), i + 1);
            return false;
        }
        TRegRegistro &r = f.Registros[i];
        r.TipoRegistro = TextoTipo(tipo);
        switch (tipo) {
        case 0:
            r.TipoInscricao = Bruto(l, reg00::TipoInscricao);
            r.Inscricao = Bruto(l, reg00::Inscricao);
            r.RazaoSocial = Texto(l, reg00::RazaoSocial);
            break;
        case 10:
            r.TipoInscricao = Bruto(l, reg10::TipoInscricao);
            r.Inscricao = Bruto(l, reg10::Inscricao);
            r.RazaoSocial = Texto(l, reg10::RazaoSocial);
            ultimaEmpresa = i;
            break;
        case 40:
        case 43:
        case 44:
        case 45: {
            // Complements share the layout of the key with the worker record.
            if (tipo == 40)
                ultimoTrabalhador = i;
            const QString &trab = linhas.at(ultimoTrabalhador);
            r.TipoInscricao = Bruto(l, reg40::TipoInscricao);
            r.Inscricao = Bruto(l, reg40::Inscricao);
            r.RazaoSocial = Texto(linhas.at(ultimaEmpresa), reg10::RazaoSocial);
            r.Pis = Bruto(l, reg40::Pis);
            r.Categoria = Bruto(l, reg40::Categoria);
            r.DataAdmissao = Bruto(l, reg40::Admissao);
            r.DataNascimento = Bruto(trab, reg40::Nascimento);
            r.CodigoMovimentacao = Bruto(trab, reg40::CodigoMovimentacao);
            r.NomeTrabalhador = Texto(trab, reg40::Nome);
            break;
        }
        default:
            break;
        }
        passo.avancar();
    }
    return true;
}

// Second pass: which record may follow which.
bool VerificarSequencia(FolhaLida &f, const Passo &passo)
{
    const int n = f.Quantidade();
    int cabecalhos = 0;
    int trailers = 0;
    for (int i = 0; i < n; ++i) {
        if (passo.cancelado()) {
            f.Cancelado = true;
            return false;
        }
        const int tipo = f.Tipo(i);
        const int proximo = i + 1 < n ? f.Tipo(i + 1) : -1;
        int linhaErro = 0;
        if (tipo == 90 && (i != n - 1 || ++trailers > 1))
            linhaErro = i + 1;
        else if (tipo == 0 && ++cabecalhos > 1)
            linhaErro = i + 1;
        else if (tipo == 10 && proximo != 40)
            linhaErro = i + 2;
        else if (RegistroTrabalhador(tipo) && proximo != 10 && !RegistroTrabalhador(proximo) && proximo != 90)
            linhaErro = i + 2;
        if (linhaErro > 0) {
            f.Estrutura << Estrutura(f.Linhas, kSequencia, {}, linhaErro);
            return false;
        }
        passo.avancar();
    }
    return true;
}

// Employers by inscription type and inscription; within one employer, workers by
// PIS, admission and category; complements under their own worker. Stops at the
// first line out of order: nothing after it is examined.
void VerificarOrdem(FolhaLida &f)
{
    QString empresaTipo, empresaInscricao;
    QString trabTipo, trabInscricao, trabPis, trabCategoria, trabAdmissao;
    const int n = f.Quantidade();
    for (int i = 0; i < n; ++i) {
        const QString &l = f.Linhas.at(i);
        const int tipo = f.Tipo(i);
        // This check is added before any order finding of the same line and never sets falhou, so
        // a bad trailer alone does not stop the loop.
        if (tipo == 90 && !TodosNoves(Bruto(l, reg90::Noves), reg90::Noves.largura))
            f.Ordem << f.Na(i, kSemNoves, Bruto(l, reg90::Noves));

        bool falhou = false;
        const auto registrar = [&](int codigo) {
            f.Ordem << f.Na(i, codigo, {});
            falhou = true;
        };
        const QString tipoInsc = Bruto(l, reg40::TipoInscricao);
        const QString inscricao = Bruto(l, reg40::Inscricao);
        if (tipo == 10) {
            // Type and inscription are joined into one number so that the type ranks first: with a
            // fixed-width inscription, any key starting with 2 exceeds any key starting with 1.
            const qint64 chave = Numero(tipoInsc + inscricao);
            const qint64 anterior = Numero(empresaTipo + empresaInscricao);
            if (chave < anterior)
                registrar(kForaDeOrdem);
            else if (tipoInsc == empresaTipo && inscricao == empresaInscricao)
                registrar(kEmpregadorRepetido);
            empresaTipo = tipoInsc;
            empresaInscricao = inscricao;
        } else if (tipo == 40) {
            const QString pis = Bruto(l, reg40::Pis);
            const QString categoria = Bruto(l, reg40::Categoria);
            const QString admissao = Bruto(l, reg40::Admissao);
            if (tipoInsc != empresaTipo || inscricao != empresaInscricao) {
                registrar(kOutroTrabalhador);
            } else if (tipoInsc == trabTipo && inscricao == trabInscricao) {
                // Within one employer (type and inscription: a CEI and a CNPJ with
                // the same number are two employers).
                const qint64 p = Numero(pis), pa = Numero(trabPis);
                const Date a = LerData(admissao, false), aa = LerData(trabAdmissao, false);
                // Workers rank by PIS, then admission, then category: with the same PIS, an
                // admission earlier than the previous worker's is out of order even if the
                // category is higher.
                if (p < pa)
                    registrar(kForaDeOrdem);
                else if (p == pa && a < aa)
                    registrar(kForaDeOrdem);
                else if (p == pa && a == aa && Numero(categoria) < Numero(trabCategoria))
                    registrar(kForaDeOrdem);
            }
            // This is an exact text match of the five fields, tried only when the line has no
            // finding yet, so a 40 gets at most one order code.
            if (!falhou && tipoInsc == trabTipo && inscricao == trabInscricao && pis == trabPis
                && categoria == trabCategoria && admissao == trabAdmissao)
                registrar(kTrabalhadorRepetido);
            trabTipo = tipoInsc;
            trabInscricao = inscricao;
            trabPis = pis;
            trabCategoria = categoria;
            trabAdmissao = admissao;
        } else if (RegistroTrabalhador(tipo)) {
            // A complement must repeat the latest 40's key field by field, read with the reg4x
            // positions.
            if (tipoInsc != trabTipo || inscricao != trabInscricao || Bruto(l, reg4x::Pis) != trabPis
                || Bruto(l, reg4x::Categoria) != trabCategoria || Bruto(l, reg4x::Admissao) != trabAdmissao)
                registrar(kOutroTrabalhador);
        }
        if (falhou) {
            f.PrimeiraFalhaOrdem = i;
            return;
        }
    }
}

} // namespace

int FolhaLida::Tipo(int indice) const { return RegistroDaLinha(Registros, indice).TipoRegistro.toInt(); }

InconsistenciaFolha FolhaLida::Na(int indice, int codigo, const QString &conteudo, int tipoRegistro) const
{
    const TRegRegistro &r0 = RegistroDaLinha(Registros, 0);
    const TRegRegistro &r = RegistroDaLinha(Registros, indice);
    const int tipo = tipoRegistro >= 0 ? tipoRegistro : Tipo(indice);
    InconsistenciaFolha i;
    i.Codigo = codigo;
    i.Linha = indice + 1;
    i.TipoRegistro = TextoTipo(tipo);
    i.Conteudo = conteudo;
    i.RazaoSocialResponsavel = r0.RazaoSocial;
    i.InscricaoResponsavel = r0.Inscricao;
    i.TipoInscricaoResponsavel = r0.TipoInscricao;
    // Header and trailer findings carry only the responsible party, and a 10 adds the employer
    // columns. Every other type also gets the worker columns, which for a complement hold the name
    // taken from the latest 40.
    if (tipo == 0 || tipo == 90)
        return i;
    i.RazaoSocialEmpresa = r.RazaoSocial;
    i.InscricaoEmpresa = r.Inscricao;
    i.TipoInscricaoEmpresa = r.TipoInscricao;
    if (tipo == 10)
        return i;
    i.NomeTrabalhador = r.NomeTrabalhador;
    i.DataAdmissao = r.DataAdmissao;
    i.Categoria = r.Categoria;
    i.Pis = r.Pis;
    return i;
}

QStringList LinhasFolha(const QByteArray &conteudo)
{
    QStringList linhas = DividirLinhas(conteudo);
    // Trailing lines without the end mark are dropped one by one from the end, so blank lines
    // after the trailer vanish. A file with no "*" anywhere becomes empty, and LerFolha refuses it
    // for having fewer than four lines.
    while (!linhas.isEmpty() && Bruto(linhas.last(), kMarcaFim) != QLatin1String("*"))
        linhas.removeLast();
    return linhas;
}

FolhaLida LerFolha(QStringList linhas, const AcompanhamentoLeitura &acompanhamento)
{
    FolhaLida f;
    f.Linhas = std::move(linhas);
    const int n = f.Quantidade();
    f.Registros = TArrRegRegistro(n);
    const auto tipoTexto = [&f](int i) { return Bruto(f.Linhas.at(i), kTipoRegistro); };
    if (n < 4 || tipoTexto(0) != QLatin1String("00") || tipoTexto(1) != QLatin1String("10")
        || tipoTexto(2) != QLatin1String("40") || tipoTexto(n - 1) != QLatin1String("90")) {
        f.Estrutura << Estrutura(f.Linhas, kEstruturaInvalida, {}, 0);
        return f;
    }
    const Passo passo{acompanhamento};
    // Order matters here: the sequence pass reads types from the register, so it runs only after
    // LerRegistros has accepted every line.
    if (LerRegistros(f, passo) && VerificarSequencia(f, passo))
        VerificarOrdem(f);
    return f;
}

FolhaLida LerFolha(const QByteArray &conteudo, const AcompanhamentoLeitura &acompanhamento)
{
    return LerFolha(LinhasFolha(conteudo), acompanhamento);
}

} // namespace tolv
