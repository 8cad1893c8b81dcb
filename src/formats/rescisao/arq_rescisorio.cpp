/*
 * Builds the rescission file of the closing and records the matching guides and protocol. Gerar
 * loads every link in movement state 1 and computes its parcels, then writes record 00, a record
 * 10 per employer, records 40, 42 and 44 to 46 per link, a record 80 closing each employer block
 * and the record 90 trailer. Each line goes through escreverLinha, which numbers it and hands it
 * to the guide reader (d->leitor); the guides and the block totals are read back from that line.
 * Record 10 is written with a placeholder barcode that fecharBloco patches once the block's totals
 * are known. Gerar opens a provisional protocol that Registrar replaces after the file is sent,
 * and RemoverArquivos deletes what Gerar wrote.
 */
#include "arq_rescisorio.h"

#include "calculation/carga_calculo.h"
#include "calculation/datas_indices.h"
#include "calculation/tabelas_indices.h"
#include "core/formatos.h"
#include "core/ibx_utils.h"
#include "core/program_directory.h"
#include "core/sql_literais.h"
#include "core/tipo_arquivo.h"
#include "fixedwidth/linha_fixa.h"
#include "formats/retorno_guia/arq_guia.h"
#include "guides/codigo_barras.h"
#include "guides/guia_empresa.h"
#include "guides/guia_trabalhador.h"
#include "guides/protocolo.h"
#include "registration/endereco.h"
#include "registration/referencias_cadastro.h"
#include "registration/responsavel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <map>
#include <unordered_map>

namespace tolv {

// Adds every amount and record count of o. It folds one link into the open employer block and a
// closed block into the file totals.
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

// Layout conventions of the file: texts upper-cased and blank-filled, numbers
// zero-filled, dates "ddmmyyyy" ("00000000" for none), amounts in centavos.
QString txt(const QString &s, int w) { return CampoTexto(s.toUpper(), w); }
// Whole numbers only, right-aligned in w digits, such as the 6-digit sequence or the record counts
// of records 80 and 90.
QString num(qint64 n, int w) { return CampoNumerico(n, w); }
// Passes the text through ExtrairDigitos before the numeric fill, so stored codes (CEP, DDD, CPF
// and the like) land as numbers.
QString dig(const QString &s, int w) { return CampoNumerico(ExtrairDigitos(s), w); }
// Writes the amount as its count of centavos, so 12.34 becomes 1234 right-aligned in w digits.
QString val(Money m, int w) { return CampoNumerico(m.centavos(), w); }
QString data(Date d)
{
    // A date that is not real, or whose serial is zero or less, becomes "00000000"; null columns
    // read through dataColuna end here.
    return d.isRealDate() && d.serial() > 0 ? FormatarData(QStringLiteral("ddmmyyyy"), d) : QStringLiteral("00000000");
}
QString rep(QChar c, int n) { return QString(n, c); }

// Unlike data(), an unusable admission gives an empty text, since this feeds inconsistency rows
// rather than the file.
QString dataAdmissaoTexto(Date d) { return d.isRealDate() ? FormatarData(QStringLiteral("ddmmyyyy"), d) : QString(); }

} // namespace

// One participating link with everything its records need.
struct TArqRescisorio::Vinculo {
    // The link key used to find the link's computation entry in Dados::entradas and its complement
    // lines in Dados::complementos.
    ChaveVinculo Chave;
    // employer
    QString RazaoSocial, Logradouro, Bairro, Localidade, Uf, Cep, Ddd, Telefone, Fpas, Cnae;
    // Integer fields default to zero, so a link without a value writes zeros in record 10 or 40.
    int Simples = 0;
    // worker and link
    QString Nome, Ctps, SerieCtps, GrauInstrucao, Cpf, Cbo, CodigoMovimentacao, Saque, Reposicao, Banco, Agencia, Conta;
    int Sexo = 0, AvisoPrevio = 0, Horas = 0, TipoTomador = 0;
    qint64 InscricaoTomador = 0;
    Date Nascimento = DataNula, Opcao = DataNula, Movimentacao = DataNula, InicioAviso = DataNula, Dissidio = DataNula;
    // termination
    Money ValorDissidio, RemuneracaoAnterior, RemuneracaoRescisao, ValorAviso, Pensao;
    QString TipoPensao;
    // True when the query counted at least one registration change of type 406 for the link;
    // written as "S" or "N" in record 40.
    bool Alteracao = false;
};

struct TArqRescisorio::Dados {
    // Every helper below is built on this same database, so guides, protocol and parcels are
    // written through one connection.
    TDBUtils &banco;
    ContextoTarefa *contexto = nullptr;
    TResponsavel responsavel;
    QString certificado;
    Date pagamento = DataNula;
    std::unique_ptr<TabelasIndices> tabelas;
    std::unique_ptr<TCalculo> calculo;
    std::unique_ptr<GravadorParcelas> gravador;  // the parcels of every link, one prepared statement
    std::unique_ptr<TReferenciasCadastro> referencias;
    // Computation inputs by link key, filled in Gerar; a link missing here is rejected with code
    // 422 in escreverVinculo.
    std::unordered_map<ChaveVinculo, VinculoCalculo, HashChaveVinculo> entradas;
    // complement lines of each link, by kind 1..3: (year, month, remuneration)
    struct LinhaComplemento { int ano, mes; Money valor; };
    // Index 0 to 2 holds kinds 1 to 3, that is records 44, 45 and 46; lines stay in year and month
    // order as the query returns them.
    std::unordered_map<ChaveVinculo, std::array<std::vector<LinhaComplemento>, 3>, HashChaveVinculo> complementos;
    TProtocolo protocolo;
    // Every written line is passed to it, so its Numero, Registro and Preencher calls work on the
    // line written last.
    TArqGuia leitor;
    TGuiaEmpresa guiaEmpresa;
    TGuiaTrabalhador guiaTrabalhador;

    // the open employer block
    bool blocoAberto = false;
    // Index in Linhas of the open block's record 10, which fecharBloco rewrites once the block's
    // barcode is known.
    int linhaRegistro10 = -1;
    int tipoBloco = 0;
    qint64 inscricaoBloco = 0;
    // Running totals of the open employer block; reset when a block opens and after it is closed.
    TotaisRescisorio bloco;

    explicit Dados(TDBUtils &b)
        : banco(b), responsavel(&b), protocolo(&b), leitor(&b), guiaEmpresa(&b), guiaTrabalhador(&b)
    {
    }
};

// Loads the responsible party first, since record 00 and every inconsistency row use it, and marks
// the protocol with this file's number and certificate.
TArqRescisorio::TArqRescisorio(TDBUtils *banco, const QString &certificado)
    : TArquivo(banco), d(std::make_unique<Dados>(*Banco()))
{
    d->certificado = certificado;
    TipoArquivo = ArquivoFechamento;
    d->responsavel.CarregarResponsavel();
    d->protocolo.NumeroArquivo = kArquivoRescisorio;
    d->protocolo.Certificado = certificado;
}

TArqRescisorio::~TArqRescisorio()
{
    // Sql is pointed by Gerar at the log connection this object owns; it is cleared so the pointer
    // does not outlive that connection.
    Sql = nullptr;
}

// Records a file-level inconsistency on record 00 under the responsible party. Codes used here:
// 377 for a line of wrong length, 250, 352 and 353 for send results.
void TArqRescisorio::RegistrarCabecalho(int codigo)
{
    const TResponsavel &r = d->responsavel;
    RegistrarInconsistencia({}, QStringLiteral("00"), {}, {}, {}, {}, {}, {}, {}, r.RazaoSocial, r.Inscricao,
                            QString::number(r.TipoInscricao), codigo, 0);
}

// Records an inconsistency on record 40 naming the worker and employer, with the PIS padded to 11
// digits and the inscription to 14.
void TArqRescisorio::registrarTrabalhador(int codigo, const Vinculo &v)
{
    const TResponsavel &r = d->responsavel;
    RegistrarInconsistencia({}, QStringLiteral("40"), v.Nome, dataAdmissaoTexto(v.Chave.Admissao),
                            QString::number(v.Chave.Categoria), CompletarZeros(QString::number(v.Chave.Pis), 11),
                            v.RazaoSocial, CompletarZeros(QString::number(v.Chave.Inscricao), 14),
                            QString::number(v.Chave.TipoInscricao), r.RazaoSocial, r.Inscricao,
                            QString::number(r.TipoInscricao), codigo, 0);
}

bool TArqRescisorio::escreverLinha(const QString &semSequencia)
{
    // The 6-digit sequence is the line's position counted from 1, so the first line ends in
    // "000001"; the body must be 494 characters.
    const QString linha = semSequencia + num(Linhas.size() + 1, 6);
    // A body of any other length is not stored and the header inconsistency 377 is recorded
    // instead.
    if (linha.size() != kTamanhoLinhaGuia) {
        RegistrarCabecalho(377);
        return false;
    }
    Linhas << linha;
    // Feeding the reader right away lets the caller read back positions of this line and fill
    // guides from it.
    d->leitor.LerLinha(linha);
    return true;
}

namespace {

// Link rows in file order, with employer, worker and termination.
const char *const kSqlVinculos =
    "SELECT V.NU_TIPO_INSO_EMPRA, V.NU_INSCRICAO, V.NU_PIS, V.NU_CATEGORIA, V.DT_ADMISSAO_VINCULO, "
    "V.CO_MOVIMENTACAO, V.CO_CBO, V.CO_SAQUE, V.DT_OPCAO, V.NU_TIPO_INSO_TMDR, V.NU_INSCRICAO_TMDR, "
    "V.IC_AVISO_PREVIO, V.DT_INICIO_AVISO_PRVO, V.IC_REPOSICAO_VAGAS, V.QT_HORAS_TRBS_SMNA, "
    "V.DT_MOVIMENTACAO_VINCULO, V.NU_BANCO_CONTA, V.NU_AGENCIA_CONTA, V.NU_CONTA_BANCARIA, "
    "T.NO_EMPREGADO, T.NU_CTPS, T.NU_SERIE_CTPS, T.IC_SEXO, T.DT_NASCIMENTO, T.NU_GRAU_INSTRUCAO, T.NU_INSCRICAO_CPF, "
    "R.DT_DISSIDIO, R.VR_DISSIDIO, R.VR_REMUNERACAO_ANTERIOR_RSCSO, R.VR_REMUNERACAO_RESCISAO, R.VR_AVISO_PREVIO, "
    "R.IC_TIPO_PNSO_ALMNA, R.VR_PENSAO_ALMNA, "
    "E.NO_RAZAO_SOCIAL, E.DE_LOGRADOURO, E.NO_BAIRRO, E.NU_CEP, E.NO_LOCALIDADE, E.SG_UF, E.NU_DDD, E.NU_TELEFONE, "
    "E.NU_SIMPLES, E.NU_INSS, E.NU_IBGE, "
    "(SELECT COUNT(*) FROM SFGTBG05_ALTERACAO_CADASTRAL A WHERE A.NU_TIPO_INSO_EMPRA = V.NU_TIPO_INSO_EMPRA "
    "AND A.NU_INSCRICAO = V.NU_INSCRICAO AND A.NU_PIS = V.NU_PIS AND A.NU_CATEGORIA = V.NU_CATEGORIA "
    "AND A.DT_ADMISSAO_VINCULO = V.DT_ADMISSAO_VINCULO AND A.NU_TIPO_ALTERACAO = 406) AS QT_ALTERACAO "
    "FROM SFGTBG04_VINCULO_EMPREGATICIO V "
    "JOIN SFGTBG03_EMPREGADO T ON T.NU_PIS = V.NU_PIS "
    "JOIN SFGTBG02_EMPRESA E ON E.NU_TIPO_INSO_EMPRA = V.NU_TIPO_INSO_EMPRA AND E.NU_INSCRICAO = V.NU_INSCRICAO "
    "LEFT JOIN SFGTBG06_INFORMACAO_RESCISAO R ON R.NU_TIPO_INSO_EMPRA = V.NU_TIPO_INSO_EMPRA "
    "AND R.NU_INSCRICAO = V.NU_INSCRICAO AND R.NU_PIS = V.NU_PIS AND R.NU_CATEGORIA = V.NU_CATEGORIA "
    "AND R.DT_ADMISSAO_VINCULO = V.DT_ADMISSAO_VINCULO "
    "WHERE V.IC_ESTADO_MOVIMENTO = 1 "
    "ORDER BY V.NU_TIPO_INSO_EMPRA, V.NU_INSCRICAO, V.NU_PIS, V.DT_ADMISSAO_VINCULO, V.NU_CATEGORIA";

// Only kinds 1 to 3 of links in state 1; within a link and kind the pairs come in year and month
// order, which the complement records keep.
const char *const kSqlComplementos =
    "SELECT C.NU_TIPO_INSO_EMPRA, C.NU_INSCRICAO, C.NU_PIS, C.NU_CATEGORIA, C.DT_ADMISSAO_VINCULO, C.NU_COMPLEMENTO, "
    "C.AA_COMPETENCIA, C.MM_COMPETENCIA, C.VR_REMUNERACAO FROM SFGTBG07_COMPLEMENTO_SALDO C "
    "JOIN SFGTBG04_VINCULO_EMPREGATICIO V ON V.NU_TIPO_INSO_EMPRA = C.NU_TIPO_INSO_EMPRA "
    "AND V.NU_INSCRICAO = C.NU_INSCRICAO AND V.NU_PIS = C.NU_PIS AND V.NU_CATEGORIA = C.NU_CATEGORIA "
    "AND V.DT_ADMISSAO_VINCULO = C.DT_ADMISSAO_VINCULO "
    "WHERE V.IC_ESTADO_MOVIMENTO = 1 AND C.NU_COMPLEMENTO BETWEEN 1 AND 3 "
    "ORDER BY C.NU_TIPO_INSO_EMPRA, C.NU_INSCRICAO, C.NU_PIS, C.NU_CATEGORIA, C.DT_ADMISSAO_VINCULO, "
    "C.NU_COMPLEMENTO, C.AA_COMPETENCIA, C.MM_COMPETENCIA";

// Both queries list the five key columns first in the same order, so this reads the key from
// either result.
ChaveVinculo chaveDaLinha(const ResultSet &rs)
{
    ChaveVinculo c;
    c.TipoInscricao = rs.field(0).toInt();
    c.Inscricao = rs.field(1).toInt64();
    c.Pis = rs.field(2).toInt64();
    c.Categoria = rs.field(3).toInt();
    c.Admissao = rs.field(4).toDate();
    return c;
}

QString texto(const ResultSet &rs, const char *coluna) { return rs.field(QLatin1String(coluna)).toString().trimmed(); }
// Unlike texto, a null column gives an empty text rather than its converted value.
QString digitos(const ResultSet &rs, const char *coluna)
{
    const Field f = rs.field(QLatin1String(coluna));
    return f.isNull() ? QString() : f.toString().trimmed();
}
// A null date column gives DataNula, which data() writes as "00000000".
Date dataColuna(const ResultSet &rs, const char *coluna)
{
    const Field f = rs.field(QLatin1String(coluna));
    return f.isNull() ? DataNula : f.toDate();
}

} // namespace

bool TArqRescisorio::Gerar(ContextoTarefa *contexto)
{
    d->contexto = contexto;
    // -1 marks a file not yet sent; the other outputs are cleared so a second run starts from
    // nothing.
    ResultadoEnvio = -1;
    ProtocoloTexto.clear();
    DataEnvioTexto.clear();
    CodigoMensagem.clear();
    Linhas.clear();
    Totais = {};
    Empregadores = 0;
    Cancelado = false;
    TDBUtils &banco = d->banco;

    // Own connection for the closing log: its rows are committed one by one and
    // survive the rollback of the closing.
    if (!m_conexaoLog) {
        // A separate log connection is only tried for a TIbxUtils database with a path, reusing
        // its credentials; on failure m_conexaoLog stays empty.
        if (auto *ibx = dynamic_cast<TIbxUtils *>(&banco); ibx && !banco.CaminhoBanco.isEmpty()) {
            auto log = std::make_unique<TIbxUtils>();
            log->CaminhoBanco = banco.CaminhoBanco;
            log->Usuario = banco.Usuario;
            log->Senha = banco.Senha;
            try {
                log->Conectar();
                m_conexaoLog = std::move(log);
            } catch (const std::exception &) {
                // without it the rows share the closing's fate
            }
        }
    }
    // Inconsistency rows go to the log connection, or to a null Sql when none could be opened.
    Sql = m_conexaoLog.get();
    TipoArquivo = ArquivoFechamento;
    LimparInconsistencias();

    d->pagamento = CarregarDataPagamento(banco);
    d->tabelas = std::make_unique<TabelasIndices>();
    d->tabelas->Carregar(banco);
    TDBUtils &log = m_conexaoLog ? static_cast<TDBUtils &>(*m_conexaoLog) : banco;
    // The tables must be loaded before the calculator, which reads them; a missing simplified
    // index is logged through the log connection when there is one.
    d->calculo = std::make_unique<TCalculo>(*d->tabelas, d->pagamento, [&log] { RegistrarFaltaIndiceSimplificado(log); });
    d->gravador = std::make_unique<GravadorParcelas>(d->banco);
    d->referencias = std::make_unique<TReferenciasCadastro>(banco);

    // The links with everything their records need (one query each).
    const auto rs = banco.Abrir(QLatin1String(kSqlVinculos));
    std::vector<Vinculo> vinculos;
    // One Vinculo per query row, kept in the query's employer order so each employer's links form
    // one contiguous run.
    vinculos.reserve(size_t(rs->rowCount()));
    for (int i = 0; i < rs->rowCount(); ++i) {
        rs->moveTo(i);
        Vinculo v;
        v.Chave = chaveDaLinha(*rs);
        v.CodigoMovimentacao = texto(*rs, "CO_MOVIMENTACAO");
        v.Cbo = texto(*rs, "CO_CBO");
        v.Saque = texto(*rs, "CO_SAQUE");
        v.Opcao = dataColuna(*rs, "DT_OPCAO");
        v.TipoTomador = rs->field(QStringLiteral("NU_TIPO_INSO_TMDR")).toInt();
        v.InscricaoTomador = rs->field(QStringLiteral("NU_INSCRICAO_TMDR")).toInt64();
        v.AvisoPrevio = rs->field(QStringLiteral("IC_AVISO_PREVIO")).toInt();
        v.InicioAviso = dataColuna(*rs, "DT_INICIO_AVISO_PRVO");
        v.Reposicao = texto(*rs, "IC_REPOSICAO_VAGAS");
        v.Horas = rs->field(QStringLiteral("QT_HORAS_TRBS_SMNA")).toInt();
        v.Movimentacao = dataColuna(*rs, "DT_MOVIMENTACAO_VINCULO");
        v.Banco = digitos(*rs, "NU_BANCO_CONTA");
        v.Agencia = texto(*rs, "NU_AGENCIA_CONTA");
        v.Conta = texto(*rs, "NU_CONTA_BANCARIA");
        v.Nome = texto(*rs, "NO_EMPREGADO");
        v.Ctps = texto(*rs, "NU_CTPS");
        v.SerieCtps = texto(*rs, "NU_SERIE_CTPS");
        v.Sexo = rs->field(QStringLiteral("IC_SEXO")).toInt();
        v.Nascimento = dataColuna(*rs, "DT_NASCIMENTO");
        v.GrauInstrucao = digitos(*rs, "NU_GRAU_INSTRUCAO");
        v.Cpf = digitos(*rs, "NU_INSCRICAO_CPF");
        v.Dissidio = dataColuna(*rs, "DT_DISSIDIO");
        v.ValorDissidio = rs->field(QStringLiteral("VR_DISSIDIO")).toMoney();
        v.RemuneracaoAnterior = rs->field(QStringLiteral("VR_REMUNERACAO_ANTERIOR_RSCSO")).toMoney();
        v.RemuneracaoRescisao = rs->field(QStringLiteral("VR_REMUNERACAO_RESCISAO")).toMoney();
        v.ValorAviso = rs->field(QStringLiteral("VR_AVISO_PREVIO")).toMoney();
        v.TipoPensao = texto(*rs, "IC_TIPO_PNSO_ALMNA").toUpper();
        v.Pensao = rs->field(QStringLiteral("VR_PENSAO_ALMNA")).toMoney();
        v.RazaoSocial = texto(*rs, "NO_RAZAO_SOCIAL");
        v.Logradouro = texto(*rs, "DE_LOGRADOURO");
        v.Bairro = texto(*rs, "NO_BAIRRO");
        v.Cep = digitos(*rs, "NU_CEP");
        v.Localidade = texto(*rs, "NO_LOCALIDADE");
        v.Uf = texto(*rs, "SG_UF");
        v.Ddd = digitos(*rs, "NU_DDD");
        v.Telefone = digitos(*rs, "NU_TELEFONE");
        v.Simples = rs->field(QStringLiteral("NU_SIMPLES")).toInt();
        v.Fpas = digitos(*rs, "NU_INSS");
        v.Cnae = digitos(*rs, "NU_IBGE");
        v.Alteracao = rs->field(QStringLiteral("QT_ALTERACAO")).toInt() > 0;
        vinculos.push_back(std::move(v));
    }
    // Same state filter as the link query, so every link written normally finds its computation
    // entry.
    FiltroCalculo filtro;
    filtro.Estados = {1};
    for (VinculoCalculo &e : CarregarVinculosCalculo(banco, filtro))
        d->entradas.emplace(e.Chave, std::move(e));
    const auto rc = banco.Abrir(QLatin1String(kSqlComplementos));
    for (int i = 0; i < rc->rowCount(); ++i) {
        rc->moveTo(i);
        // The query only returns kinds 1 to 3, so tipo - 1 is always a valid index 0 to 2.
        const int tipo = rc->field(5).toInt();
        d->complementos[chaveDaLinha(*rc)][size_t(tipo - 1)].push_back(
            {rc->field(6).toInt(), rc->field(7).toInt(), rc->field(8).toMoney()});
    }

    if (contexto) {
        // One step per link plus three: the start, the provisional protocol and record 00, each
        // followed by one Avancar.
        contexto->DefinirMaximo(int(vinculos.size()) + 3);
        contexto->IniciarEtapa(1);
        contexto->Avancar();
    }

    // The provisional protocol must exist before employer and employee rows are added to it in the
    // loop.
    d->protocolo.IncluirProvisorio();
    if (contexto)
        contexto->Avancar();

    // Record 00.
    {
        const TResponsavel &r = d->responsavel;
        QString versao = RemoverPontos(VersaoSistema(false, &banco).trimmed());
        // Dots are removed, then the first five characters are kept or the text is zero-filled on
        // the left, so "1.2.3" becomes "123" and then "00123".
        versao = versao.size() >= 5 ? versao.left(5) : versao.rightJustified(5, QLatin1Char('0'));
        QString l = QStringLiteral("00") + rep(QLatin1Char(' '), 51) + QStringLiteral("1") + QStringLiteral("02")
            + QStringLiteral("FGTS") + num(r.TipoInscricao, 1) + dig(r.Inscricao, 14) + txt(r.RazaoSocial, 30)
            + txt(r.Contato, 20) + txt(const_cast<TResponsavel &>(r).Endereco().Logradouro, 50)
            + txt(const_cast<TResponsavel &>(r).Endereco().Bairro, 20) + dig(const_cast<TResponsavel &>(r).Endereco().Cep, 8)
            + txt(const_cast<TResponsavel &>(r).Endereco().Localidade, 20) + txt(const_cast<TResponsavel &>(r).Endereco().Uf, 2)
            + dig(r.Ddd, 4) + dig(r.Telefone, 8) + txt(r.Email, 60) + versao + QStringLiteral("0T") + data(d->pagamento)
            + QStringLiteral("VESK01") + FormatarDataHora(QStringLiteral("ddmmyyyyhhnnss"), DateTime::currentDateTime())
            + QStringLiteral("00000000");
        // The identifier is computed from the header as built so far, then appended with the
        // filler and the certificate; Registrar hands it to the protocol again.
        Identificador = IdentificadorArquivo(l, banco);
        d->protocolo.IdentificadorArquivo = Identificador;
        l += Identificador + rep(QLatin1Char(' '), 98) + d->certificado;
        if (!escreverLinha(l))
            return false;
    }
    if (contexto)
        contexto->Avancar();

    for (const Vinculo &v : vinculos) {
        // Cancelling between links stops at once without writing the trailer or any file.
        if (contexto && contexto->Cancelado()) {
            Cancelado = true;
            return false;
        }
        // A new block opens when the inscription type or number differs from the open block's; the
        // ordering of the query makes each employer appear once.
        const bool novoEmpregador = !d->blocoAberto || v.Chave.TipoInscricao != d->tipoBloco
            || v.Chave.Inscricao != d->inscricaoBloco;
        if (novoEmpregador) {
            if (d->blocoAberto)
                fecharBloco();
            // Stops when closing the previous block left a message code.
            if (!CodigoMensagem.isEmpty())
                return false;
            // Record 10 with placeholders: 44 nines at 0-based offset 216 for the barcode, and the
            // bank fields, including "0000" at offset 284, zero-filled; fecharBloco overwrites
            // offsets 216 and 284.
            const QString l = QStringLiteral("10") + num(v.Chave.TipoInscricao, 1) + num(v.Chave.Inscricao, 14)
                + rep(QLatin1Char('0'), 36) + txt(v.RazaoSocial, 40) + txt(v.Logradouro, 50) + txt(v.Bairro, 20)
                + dig(v.Cep, 8) + txt(v.Localidade, 20) + txt(v.Uf, 2) + dig(v.Ddd, 4) + dig(v.Telefone, 8)
                + num(v.Simples, 1) + dig(v.Fpas, 3) + dig(v.Cnae, 7) + rep(QLatin1Char('9'), 44) + QStringLiteral("000")
                + QStringLiteral("00000") + QStringLiteral("00000000") + QStringLiteral("00000000")
                + QStringLiteral("0000") + rep(QLatin1Char(' '), 206);
            if (!escreverLinha(l))
                return false;
            d->blocoAberto = true;
            d->tipoBloco = v.Chave.TipoInscricao;
            d->inscricaoBloco = v.Chave.Inscricao;
            // The record 10 just written is the last line, so its index is the line count minus
            // one.
            d->linhaRegistro10 = int(Linhas.size()) - 1;
            d->bloco = {};
            ++Empregadores;
            // The employer guide is filled from the record 10 just read and stored with the
            // provisional code until fecharBloco swaps it for the digitable line.
            d->leitor.PreencherGuiaEmpresa(d->guiaEmpresa, d->pagamento);
            d->guiaEmpresa.CodigoBarras = kCodigoProvisorio;
            if (!d->guiaEmpresa.GravarValidada())
                throw DatabaseError(QStringLiteral("Falha ao gravar a guia da empresa: ") + banco.UltimoErro);
            if (!d->protocolo.IncluirEmpresa(v.Chave.TipoInscricao, v.Chave.Inscricao, v.RazaoSocial, {}, {},
                                             d->pagamento))
                throw DatabaseError(QStringLiteral("Falha ao gravar a empresa do protocolo: ") + banco.UltimoErro);
        }
        // The result is not checked here; the loop stops only when CodigoMensagem has been set.
        escreverVinculo(v);
        if (contexto)
            contexto->Avancar();
        if (!CodigoMensagem.isEmpty())
            return false;
    }
    // Closes the last employer's block, which no later link change would close.
    if (d->blocoAberto)
        fecharBloco();
    if (!CodigoMensagem.isEmpty())
        return false;

    // Record 90.
    {
        const TotaisRescisorio &t = Totais;
        // The trailer holds the totals of all closed blocks; the record 50 and 51 counts are
        // written as zero.
        const QString l = QStringLiteral("90") + rep(QLatin1Char('9'), 51) + num(t.Remuneracao, 17) + num(t.Deposito, 16)
            + num(t.Jam, 15) + num(t.Multa, 15) + num(t.Contribuicao, 15) + num(t.MultaContribuicao, 15)
            + num(t.Registros40, 6) + num(t.Registros42, 6) + num(t.Registros44, 6) + num(t.Registros45, 6)
            + num(t.Registros46, 6) + num(0, 6) + num(0, 6) + rep(QLatin1Char(' '), 306);
        if (!escreverLinha(l))
            return false;
    }

    // Employer totals are recalculated before the lines are stored, each under its 1-based
    // sequence.
    d->protocolo.RecalcularTotaisEmpresas();
    for (int i = 0; i < Linhas.size(); ++i)
        if (!d->protocolo.IncluirLinha(i + 1, Linhas.at(i)))
            throw DatabaseError(QStringLiteral("Falha ao gravar as linhas do protocolo: ") + banco.UltimoErro);
    if (contexto) {
        contexto->ConcluirEtapa(1);
        contexto->IniciarEtapa(2);
    }

    const QString pasta = ProgramDirectory::tempDir();
    QDir().mkpath(pasta);
    // The name is the temp folder, "VESK" and the current date and time; the file paths derive
    // from NomeArquivo.
    NomeArquivo = pasta + QStringLiteral("/VESK") + FormatarDataHora(QStringLiteral("yyyymmddhhnnss"), DateTime::currentDateTime());
    if (!GravarLinhas(CaminhoTlv(), Linhas))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(CaminhoTlv()));
    if (!GravarArquivoControle(CaminhoTlv()))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(CaminhoTl1()));
    // A cancel seen after the files were written still reports failure; the files stay until
    // RemoverArquivos.
    if (contexto && contexto->Cancelado()) {
        Cancelado = true;
        return false;
    }
    return true;
}

bool TArqRescisorio::escreverVinculo(const Vinculo &v)
{
    const auto it = d->entradas.find(v.Chave);
    std::optional<Money> total;
    if (it != d->entradas.end())
        total = Gravar(d->banco, *d->calculo, it->second, d->gravador.get());
    // Rejected with code 422 when the link has no computation entry, Gravar gives no total, or the
    // total is negative.
    if (!total || *total < Money()) {
        registrarTrabalhador(422, v);
        return false;
    }
    const TCalculo &c = *d->calculo;
    const Money baseMulta = c.BaseMulta();
    // The minimum balance is checked only when the fine base is positive; the target is the
    // movement month as year*100+month, or 0 without a movement date.
    if (baseMulta > Money()) {
        const int alvo = v.Movimentacao.isRealDate() ? v.Movimentacao.year() * 100 + v.Movimentacao.month() : 0;
        for (const AliquotaCategoria &a : d->referencias->Aliquotas(v.Chave.Categoria)) {
            // The first listed rate at or before the target decides; e.g. movement in month 5 of
            // year 2023 gives 202305 and a rate from 202301 qualifies; its minimum above the base
            // rejects with 449.
            if (a.Ano * 100 + a.Mes <= alvo) {
                if (a.SaldoMinimo > baseMulta) {
                    registrarTrabalhador(449, v);
                    return false;
                }
                break;
            }
        }
    }

    // The shared key: 1+14+1+14+11+8+2 = 51 characters, filling positions 3 to 53 of records 40,
    // 42 and 44 to 46.
    const QString chave = num(v.Chave.TipoInscricao, 1) + num(v.Chave.Inscricao, 14) + num(v.TipoTomador, 1)
        + num(v.InscricaoTomador, 14) + num(v.Chave.Pis, 11) + data(v.Chave.Admissao) + num(v.Chave.Categoria, 2);
    // Only type "P" fills the 5-digit percentage and only type "V" the 15-digit value; the other
    // stays zero-filled, e.g. 30.00 as "P" gives "03000".
    const QString pensaoPercentual = v.TipoPensao == QLatin1String("P") ? val(v.Pensao, 5) : QStringLiteral("00000");
    const QString pensaoValor = v.TipoPensao == QLatin1String("V") ? val(v.Pensao, 15) : rep(QLatin1Char('0'), 15);
    // The calculator's parcels: their due dates go in record 40 and their five amounts each in
    // record 42; four parcels give the 260 characters record 42 needs.
    const auto &p = c.Parcelas;
    const QString l40 = QStringLiteral("40") + chave + txt(v.Nome, 70) + (v.Alteracao ? QStringLiteral("S") : QStringLiteral("N"))
        + dig(v.Ctps, 7) + dig(v.SerieCtps, 5) + data(v.Opcao) + data(v.Nascimento) + data(v.Movimentacao)
        + txt(v.CodigoMovimentacao, 2) + data(v.Dissidio) + num(v.AvisoPrevio, 1) + txt(v.Cbo, 6) + num(v.Sexo, 1)
        + dig(v.GrauInstrucao, 2) + num(v.Horas, 2) + txt(v.Saque, 3) + data(v.InicioAviso) + txt(v.Reposicao, 1)
        + val(v.ValorDissidio, 15) + txt(v.TipoPensao, 1) + pensaoPercentual + pensaoValor + dig(v.Cpf, 11)
        + dig(v.Banco, 3) + dig(v.Agencia, 4) + dig(v.Conta, 13) + data(p[0].DataDevida) + val(v.RemuneracaoAnterior, 15)
        + data(p[1].DataDevida) + val(v.RemuneracaoRescisao, 15) + data(p[2].DataDevida) + val(v.ValorAviso, 15)
        + data(p[3].DataDevida) + val(baseMulta, 15) + rep(QLatin1Char(' '), 141);
    if (!escreverLinha(l40))
        return false;
    TArqGuia &g = d->leitor;
    d->guiaTrabalhador.CodigoBarras = kCodigoProvisorio;
    // The worker guide is filled from the record 40 the reader has just read.
    g.PreencherGuiaTrabalhador(d->guiaTrabalhador);
    TotaisRescisorio t;
    t.Registros40 = 1;
    // Numero takes 1-based positions of the last line: 270, 293 and 316 are the remunerations of
    // the three blocks and 339 the fine base, so totals match the file exactly.
    t.Remuneracao = g.Numero(270, 15) + g.Numero(293, 15) + g.Numero(316, 15);
    t.BaseMulta = g.Numero(339, 15);

    // 2 + 51 + 4 parcels × 5 amounts × 13 + 181 blanks = 494 characters before the sequence.
    QString l42 = QStringLiteral("42") + chave;
    for (const ParcelaCalculo &parcela : p)
        l42 += val(parcela.Deposito, 13) + val(parcela.Jam, 13) + val(parcela.Multa, 13) + val(parcela.Contribuicao, 13)
            + val(parcela.MultaContribuicao, 13);
    l42 += rep(QLatin1Char(' '), 181);
    if (!escreverLinha(l42))
        return false;
    // Now reading the record 42 just written; the guide total is what the protocol stores for the
    // employee.
    const Money totalGuia = g.PreencherValoresGuia(d->guiaTrabalhador);
    t.Registros42 = 1;
    for (int b = 0; b < 4; ++b) {
        // Each block is 65 characters of five 13-digit amounts from position 54; e.g. b = 2 reads
        // the deposit at 184, JAM at 197, fine at 210.
        const int base = 54 + 65 * b;
        t.Deposito += g.Numero(base, 13);
        t.Jam += g.Numero(base + 13, 13);
        t.Multa += g.Numero(base + 26, 13);
        t.Contribuicao += g.Numero(base + 39, 13);
        t.MultaContribuicao += g.Numero(base + 52, 13);
    }
    if (!d->guiaTrabalhador.Inserir())
        throw DatabaseError(QStringLiteral("Falha ao gravar a linha da guia: ") + d->banco.UltimoErro);
    if (!d->protocolo.IncluirEmpregado(v.Chave.TipoInscricao, v.Chave.Inscricao, v.Chave.Pis, v.Chave.Categoria,
                                       v.Chave.Admissao, v.Nome, totalGuia, v.CodigoMovimentacao, v.Movimentacao))
        throw DatabaseError(QStringLiteral("Falha ao gravar o empregado do protocolo: ") + d->banco.UltimoErro);
    // The link counts in its block only after its guide and protocol rows were stored.
    d->bloco += t;
    return escreverComplementos(v);
}

bool TArqRescisorio::escreverComplementos(const Vinculo &v)
{
    const auto it = d->complementos.find(v.Chave);
    if (it == d->complementos.end())
        return true;
    // Relies on record 42 being the last line passed to the reader.
    const QString prefixo = d->leitor.Registro.mid(2, 51);  // the key, as record 42 holds it
    // Each kind on its own: a link may have kind-2 or kind-3 lines without kind-1 ones.
    for (int tipo = 0; tipo < 3; ++tipo) {
        const auto &linhas = it->second[size_t(tipo)];
        if (linhas.empty())
            continue;
        // Kind index 0, 1, 2 gives record types "44", "45", "46".
        const QString inicio = QString::number(44 + tipo) + prefixo;
        QString l = inicio;
        int escritos = 0;
        // Pads the record to 494 with zeros and starts the next one with the same key; 53 + 21
        // pairs × 21 characters is exactly 494.
        const auto gravar = [&] {
            if (!escreverLinha(l.leftJustified(494, QLatin1Char('0'))))
                return false;
            ++escritos;
            l = inicio;
            return true;
        };
        for (const auto &c : linhas) {
            l += num(c.ano, 4) + num(c.mes, 2) + val(c.valor, 15);
            // A record is written each time 21 pairs fill it; e.g. 25 lines give one full record
            // and one holding 4 pairs and zeros.
            if (l.size() >= 494 && !gravar())
                return false;
        }
        // the last record, zero-filled; also one holding only the key when the
        // previous one was filled exactly
        if (!gravar())
            return false;
        (tipo == 0 ? d->bloco.Registros44 : tipo == 1 ? d->bloco.Registros45 : d->bloco.Registros46) += escritos;
    }
    return true;
}

void TArqRescisorio::fecharBloco()
{
    TotaisRescisorio &t = d->bloco;
    // The barcode carries the block's inscription, payment date and guide total in centavos.
    const QString barras = MontarCodigoBarras(d->inscricaoBloco, d->pagamento, Money::fromCentavos(t.TotalGuia()));
    QString &r10 = Linhas[d->linhaRegistro10];
    // Patches the placeholders of record 10 in Linhas; the reader already read that line with the
    // placeholders.
    r10.replace(216, 44, barras.left(44));
    r10.replace(284, 4, DigitosLinhaDigitavel(barras));
    // A barcode other than 44 characters changes the line's length and is reported as 377.
    if (r10.size() != kTamanhoLinhaGuia || barras.size() != 44) {
        RegistrarCabecalho(377);
        return;
    }
    const QString linha = LinhaDigitavel(barras);
    // Replaces the provisional code on the employer guide with the digitable line and records it
    // in the protocol.
    if (!d->guiaEmpresa.AlterarCodigo(kCodigoProvisorio, linha))
        throw DatabaseError(QStringLiteral("Falha ao trocar o código da guia: ") + d->banco.UltimoErro);
    if (!d->protocolo.AlterarEmpresa(d->tipoBloco, d->inscricaoBloco, {}, {}, linha, d->pagamento))
        throw DatabaseError(QStringLiteral("Falha ao gravar a guia no protocolo: ") + d->banco.UltimoErro);
    // 2 + 1 + 14 + 36 nines + 7 amounts × 15 + 7 counts × 6 + 294 blanks = 494; counts 50 and 51
    // are zero.
    const QString l80 = QStringLiteral("80") + num(d->tipoBloco, 1) + num(d->inscricaoBloco, 14) + rep(QLatin1Char('9'), 36)
        + num(t.Deposito, 15) + num(t.Jam, 15) + num(t.Multa, 15) + num(t.Contribuicao, 15) + num(t.MultaContribuicao, 15)
        + num(t.Remuneracao, 15) + num(t.BaseMulta, 15) + num(t.Registros40, 6) + num(t.Registros42, 6)
        + num(t.Registros44, 6) + num(t.Registros45, 6) + num(t.Registros46, 6) + num(0, 6) + num(0, 6)
        + rep(QLatin1Char(' '), 294);
    if (!escreverLinha(l80))
        return;
    // The block joins the file totals only once its record 80 is written; then it is reset and
    // marked closed.
    Totais += t;
    t = {};
    d->blocoAberto = false;
}

bool TArqRescisorio::Registrar(const RespostaEnvioArquivo &resposta)
{
    // The send result is kept even on failure, so callers can show status, protocol and time.
    ResultadoEnvio = resposta.Status;
    ProtocoloTexto = resposta.Protocolo;
    DataEnvioTexto = resposta.DataHora;
    if (resposta.Status != 0) {
        // Status 18 is reported as 250; any other nonzero status fails without an inconsistency
        // row.
        if (resposta.Status == 18)
            RegistrarCabecalho(250);
        return false;
    }
    const QString protocolo = ProtocoloParaGravar(resposta.Protocolo);
    // An empty protocol after ProtocoloParaGravar is reported as 352.
    if (protocolo.isEmpty()) {
        RegistrarCabecalho(352);
        return false;
    }
    // The time must parse as "dd/MM/yyyy HH:mm:ss" and give a positive millisecond count,
    // otherwise 353.
    const QDateTime envio = QDateTime::fromString(resposta.DataHora.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const DateTime dataEnvio = DateTime::fromQDateTime(envio);
    if (!envio.isValid() || dataEnvio.msecs() <= 0) {
        RegistrarCabecalho(353);
        return false;
    }
    d->protocolo.Protocolo = protocolo;
    d->protocolo.DataEnvio = dataEnvio;
    d->protocolo.IdentificadorArquivo = Identificador;
    // Replaces the provisional protocol opened by Gerar; failure sets message code "0250".
    if (!d->protocolo.SubstituirProvisorio()) {
        CodigoMensagem = QStringLiteral("0250");
        return false;
    }
    return true;
}

void TArqRescisorio::RemoverArquivos(bool manterTlv)
{
    // Nothing to remove before Gerar has named the file; the control file always goes, the main
    // file only when not kept.
    if (NomeArquivo.isEmpty())
        return;
    QFile::remove(CaminhoTl1());
    if (!manterTlv)
        QFile::remove(CaminhoTlv());
}

} // namespace tolv
