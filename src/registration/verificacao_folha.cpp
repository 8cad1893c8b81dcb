// The payroll import's checks after the structure: the keys of every line, then
// the order the reader found and every field against the business rules.

#include "calculation/datas_indices.h"
#include "core/formatos.h"
#include "core/jobs/tarefa.h"
#include "formats/folha/layout_folha.h"
#include "formats/folha/leitor_folha.h"
#include "formats/folha/registros_folha.h"
#include "registration/importacao_folha.h"
#include "registration/importacao_folha_objetos.h"

namespace tolv {

using namespace layout_folha;

// ---------------------------------------------------------------------------
// Keys

bool TImportacaoFolha::VerificarChaves()
{
    // Works on the reader's parsed records, not the raw lines. Each key field must pass its digit
    // check before it is stored in the shared establishment or worker object and handed to that
    // object's validator, so a validator never sees text that failed the check. A cancellation
    // returns false at once; otherwise the result is the file-wide validity flag.
    TEstabelecimento &est = m_obj->estabelecimento;
    TTrabalhador &trab = m_obj->trabalhador;
    const FolhaLida &f = *m_folha;
    // Cancellation is polled once per record, before any of its checks, so a cancelled pass stops
    // between records and never midway through one.
    for (int i = 0; i < f.Quantidade(); ++i) {
        if (Cancelado())
            return false;
        const TRegRegistro &r = f.Registros.at(i);
        const int tipo = r.TipoRegistro.toInt();
        // Type 90 lines carry no keys. They are skipped here but still advanced past below, so the
        // progress count covers every record.
        if (tipo != 90) {
            m_indice = i;
            m_tipo = tipo;
            // Cleared for every record so that a type or inscription from the previous record
            // cannot reach this record's validators when its own digit check fails.
            est.Limpar();
            if (ConferirDigitos(r.TipoInscricao, QStringLiteral("Tipo de Inscrição: "))) {
                est.TipoInscricao = int(Numero(r.TipoInscricao));
                Conferir(est.ValidarTipoInscricao(), est, r.TipoInscricao);
            }
            if (ConferirDigitos(r.Inscricao, QStringLiteral("Inscrição: "))) {
                est.Inscricao = SemBrancosFinais(r.Inscricao);
                Conferir(est.ValidarInscricao(), est, r.Inscricao);
            }
            // Only the types RegistroTrabalhador accepts carry the worker's PIS, admission date
            // and category. The establishment keys above are checked for every non-trailer record.
            if (RegistroTrabalhador(tipo)) {
                if (ConferirDigitos(r.Pis, QStringLiteral("PIS/PASEP: "))) {
                    trab.NU_PIS = SemBrancosFinais(r.Pis);
                    Conferir(trab.ValidarPis(), trab, r.Pis);
                }
                // An empty admission date passes here. Text without the date shape registers 0212
                // with the field's caption. A real date that ClassificarData places before 1900
                // registers 0043 with the raw text.
                if (!EstaVazio(r.DataAdmissao)) {
                    if (!EhData(r.DataAdmissao)) {
                        Registrar(QStringLiteral("0212"), QStringLiteral("Data de Admissão: ") + r.DataAdmissao);
                    } else {
                        const Date admissao = LerData(r.DataAdmissao, false);
                        if (admissao.isRealDate() && ClassificarData(admissao) == DataAnteriorA1900)
                            Registrar(QStringLiteral("0043"), r.DataAdmissao);
                    }
                }
                // Nothing is stored from the category, so only the digit check runs and its result
                // is not needed.
                ConferirDigitos(r.Categoria, QStringLiteral("Categoria: "));
            }
        }
        // Runs for every record, trailers and failed records included.
        Avancar();
    }
    // The flag is shared across passes, so it also reflects anything registered before this pass.
    return m_arquivoValido;
}

// ---------------------------------------------------------------------------
// Fields

bool TImportacaoFolha::VerificarCampos()
{
    // The progress stages are moved only when a context is attached; the pass itself runs the same
    // without one.
    if (m_contexto) {
        m_contexto->ConcluirEtapa(1);
        m_contexto->IniciarEtapa(2);
    }
    const FolhaLida &f = *m_folha;
    // Holds the competence keys seen since the last worker line, so that duplicates can be
    // detected across that worker's complement lines.
    m_competencias.clear();
    int ordem = 0;
    for (int i = 0; i < f.Quantidade(); ++i) {
        if (Cancelado())
            return false;
        const QString &l = f.Linhas.at(i);
        const int tipo = f.Tipo(i);
        m_indice = i;
        m_tipo = tipo;
        // Ordem's Linha is 1-based while i is 0-based. Entries are consumed strictly in sequence,
        // so each is registered at its own line only if Ordem is stored by ascending line.
        while (ordem < f.Ordem.size() && f.Ordem.at(ordem).Linha == i + 1)
            Registrar(f.Ordem.at(ordem++));
        // An order error leaves the rest of the file unexamined.
        if (i == f.PrimeiraFalhaOrdem)
            break;
        // Record types not listed here get no field checks in this pass.
        switch (tipo) {
        case 0: VerificarCabecalho(l); break;
        case 10: VerificarEmpregador(l); break;
        case 40:
            VerificarTrabalhador(l);
            // Cleared after the worker line's checks, so the complement lines that follow start
            // with an empty set and a competence repeated under another worker is not a duplicate.
            m_competencias.clear();
            break;
        case 43:
        case 44:
        case 45: VerificarComplemento(l, tipo); break;
        case 90: VerificarTrailer(l); break;
        default: break;
        }
        Avancar();
    }
    if (m_contexto)
        m_contexto->ConcluirEtapa(2);
    return m_arquivoValido;
}

// Copies the reader's parsed header into the shared responsible object after clearing it. The
// record's collection date becomes DataPagamentoAbertura.
void TImportacaoFolha::LerResponsavel(const QString &l)
{
    const ResponsavelFolha f = LerResponsavelFolha(l);
    TResponsavel &r = m_obj->responsavel;
    r.Limpar();
    r.TipoInscricao = f.TipoInscricao;
    r.Inscricao = f.Inscricao;
    r.RazaoSocial = f.RazaoSocial;
    r.Contato = f.Contato;
    TEndereco &e = r.Endereco();
    e.Logradouro = f.Logradouro;
    e.Bairro = f.Bairro;
    e.Cep = f.Cep;
    e.Localidade = f.Localidade;
    e.Uf = f.Uf;
    r.Ddd = f.Ddd;
    r.Telefone = f.Telefone;
    r.Email = f.Email;
    r.DataPagamentoAbertura = f.DataRecolhimento;
}

// The object is filled from the parsed line first, and the validators then run on it. Each failure
// quotes the raw slice of the line (Bruto), not the parsed value.
void TImportacaoFolha::VerificarCabecalho(const QString &l)
{
    LerResponsavel(l);
    TResponsavel &r = m_obj->responsavel;
    TEndereco &e = r.Endereco();

    const QString remessa = Bruto(l, reg00::TipoRemessa);
    // The remittance type must be numeric and equal to 2; any other number registers 0131.
    if (ConferirNumero(remessa, QStringLiteral("Tipo Remessa: ")) && Numero(remessa) != 2)
        Registrar(QStringLiteral("0131"), remessa);
    Conferir(r.ValidarTipoInscricao(), r, Bruto(l, reg00::TipoInscricao));
    Conferir(r.ValidarInscricao(), r, Bruto(l, reg00::Inscricao));
    Conferir(r.ValidarRazaoSocial(true), r, Bruto(l, reg00::RazaoSocial));
    // The raw telephone field holds the DDD in its first kLarguraDdd characters and the number in
    // the 8 after them. The number is validated only when the whole field is numeric, while the
    // DDD is validated regardless.
    const QString telefone = Bruto(l, reg00::Telefone);
    if (ConferirNumero(telefone, QStringLiteral("Telefone: ")))
        Conferir(r.ValidarTelefone(), r, telefone.mid(kLarguraDdd, 8));
    Conferir(r.ValidarDdd(), r, telefone.left(kLarguraDdd));
    Conferir(r.ValidarContato(), r, Bruto(l, reg00::Contato));
    Conferir(r.ValidarEmail(), r, Bruto(l, reg00::Email));
    Conferir(e.ValidarLogradouro(), e, Bruto(l, reg00::Logradouro));
    Conferir(e.ValidarBairro(), e, Bruto(l, reg00::Bairro));
    if (ConferirNumero(Bruto(l, reg00::Cep), QStringLiteral("CEP: ")))
        Conferir(e.ValidarCep(), e, Bruto(l, reg00::Cep));
    Conferir(e.ValidarLocalidade(), e, Bruto(l, reg00::Localidade));
    Conferir(e.ValidarUf(), e, Bruto(l, reg00::Uf));

    // The pay date must fall in the window of the pro-rata edital (the 10th of its
    // month to the 9th of the next) and be a business day.
    const QString data = Bruto(l, reg00::DataRecolhimento);
    // LerDataCampo tells malformed text (0063) from an empty or all-zero date (0062). The invalid
    // case is tested first.
    const Date pagamento = LerDataCampo(data);
    if (pagamento.isInvalid()) {
        Registrar(QStringLiteral("0063"), QStringLiteral("Data Recolhimento: ") + data);
    } else if (pagamento.isNull()) {
        Registrar(QStringLiteral("0062"), QStringLiteral("Data Recolhimento: ") + data);
    } else {
        const Janela janela = JanelaDoEdital(m_dataEdital);
        // The window's start and end both count as inside it. A window whose start is not a real
        // date rejects every pay date with 0201. The business-day check, which uses m_banco, runs
        // only for a date inside the window.
        if (!janela.inicio.isRealDate() || pagamento < janela.inicio || janela.fim < pagamento)
            Registrar(QStringLiteral("0201"), data);
        else if (!EhDiaUtil(m_banco, pagamento))
            Registrar(QStringLiteral("0397"), data);
    }

    // Filler areas must be blank (0009), and the end mark must be exactly "*" (0211).
    if (!EmBranco(Bruto(l, reg00::Brancos)))
        Registrar(QStringLiteral("0009"), Bruto(l, reg00::Brancos));
    if (!EmBranco(Bruto(l, reg00::BrancosFinais)))
        Registrar(QStringLiteral("0009"), Bruto(l, reg00::BrancosFinais));
    if (Bruto(l, kMarcaFim) != QLatin1String("*"))
        Registrar(QStringLiteral("0211"), Bruto(l, kMarcaFim));
}

// Copies the reader's parsed employer record into the shared company object after clearing it.
void TImportacaoFolha::LerEmpresa(const QString &l)
{
    const EmpregadorFolha f = LerEmpregadorFolha(l);
    TEmpresa &e = m_obj->empresa;
    e.Limpar();
    e.TipoInscricao = f.TipoInscricao;
    e.Inscricao = f.Inscricao;
    e.RazaoSocial = f.RazaoSocial;
    TEndereco &end = e.Endereco();
    end.Logradouro = f.Logradouro;
    end.Bairro = f.Bairro;
    end.Cep = f.Cep;
    end.Localidade = f.Localidade;
    end.Uf = f.Uf;
    e.Ddd = f.Ddd;
    e.Telefone = f.Telefone;
    e.Cnae = f.Cnae;
    e.Simples = f.Simples;
    e.Fpas = f.Fpas;
}

// Follows the same order as the header: the object is read from the line, then validated, with
// each failure quoting the raw field. CNAE, Simples and FPAS are validated only when numeric. The
// DDD is validated even when the telephone is not numeric.
void TImportacaoFolha::VerificarEmpregador(const QString &l)
{
    LerEmpresa(l);
    TEmpresa &e = m_obj->empresa;
    TEndereco &end = e.Endereco();
    Conferir(e.ValidarTipoInscricao(), e, Bruto(l, reg10::TipoInscricao));
    Conferir(e.ValidarInscricao(), e, Bruto(l, reg10::Inscricao));
    Conferir(e.ValidarRazaoSocial(true), e, Bruto(l, reg10::RazaoSocial));
    const QString telefone = Bruto(l, reg10::Telefone);
    if (ConferirNumero(telefone, QStringLiteral("Telefone: ")))
        Conferir(e.ValidarTelefone(), e, telefone.mid(kLarguraDdd, 8));
    if (ConferirNumero(Bruto(l, reg10::Cnae), QStringLiteral("CNAE: ")))
        Conferir(e.ValidarCnae(), e, Bruto(l, reg10::Cnae));
    if (ConferirNumero(Bruto(l, reg10::Simples), QStringLiteral("Simples: ")))
        Conferir(e.ValidarSimples(), e, Bruto(l, reg10::Simples));
    if (ConferirNumero(Bruto(l, reg10::Fpas), QStringLiteral("FPAS: ")))
        Conferir(e.ValidarFpas(), e, Bruto(l, reg10::Fpas));
    Conferir(e.ValidarDdd(), e, telefone.left(kLarguraDdd));
    Conferir(end.ValidarLogradouro(), end, Bruto(l, reg10::Logradouro));
    Conferir(end.ValidarBairro(), end, Bruto(l, reg10::Bairro));
    if (ConferirNumero(Bruto(l, reg10::Cep), QStringLiteral("CEP: ")))
        Conferir(end.ValidarCep(), end, Bruto(l, reg10::Cep));
    Conferir(end.ValidarLocalidade(), end, Bruto(l, reg10::Localidade));
    Conferir(end.ValidarUf(), end, Bruto(l, reg10::Uf));
    if (!EmBranco(Bruto(l, reg10::Brancos)))
        Registrar(QStringLiteral("0009"), Bruto(l, reg10::Brancos));
    // This area must hold only zeros; anything else registers 0013 with its text.
    if (!TodosZeros(Bruto(l, reg10::Zeros)))
        Registrar(QStringLiteral("0013"), Bruto(l, reg10::Zeros));
    if (Bruto(l, kMarcaFim) != QLatin1String("*"))
        Registrar(QStringLiteral("0211"), Bruto(l, kMarcaFim));
}

// Fills the worker, the link and the rescission from one parsed type-40 record. The rescission's
// key fields are copied from the link, so all three objects describe the same link.
void TImportacaoFolha::LerTrabalhador(const QString &l)
{
    const TrabalhadorFolha f = LerTrabalhadorFolha(l);
    TTrabalhador &t = m_obj->trabalhador;
    TVinculo &v = m_obj->vinculo();
    TRescisao &r = m_obj->rescisao;
    t.Limpar();  // also empties the link

    t.NU_PIS = f.Pis;
    t.NO_EMPREGADO = f.Nome;
    t.NU_CTPS = f.Ctps;
    t.NU_SERIE_CTPS = f.SerieCtps;
    t.IC_SEXO = f.Sexo;
    t.NU_GRAU_INSTRUCAO = f.GrauInstrucao;
    t.DT_NASCIMENTO = f.Nascimento;
    t.NU_INSCRICAO_CPF = f.Cpf;

    v.NU_TIPO_INSO_EMPRA = qint16(f.Chave.TipoInscricao);
    v.NU_INSCRICAO = f.Chave.Inscricao;
    v.NU_PIS = f.Chave.Pis;
    v.NU_CATEGORIA = qint16(f.Chave.Categoria);
    v.DT_ADMISSAO_VINCULO = f.Chave.Admissao;
    v.NU_TIPO_INSO_TMDR = qint16(f.TipoTomador);
    v.NU_INSCRICAO_TMDR = f.InscricaoTomador;
    v.QT_HORAS_TRBS_SMNA = f.Horas;
    v.CO_CBO = f.Cbo;
    v.DT_OPCAO = f.Opcao;
    v.CO_MOVIMENTACAO = f.CodigoMovimentacao;
    v.DT_MOVIMENTACAO_VINCULO = f.DataMovimentacao;
    v.CO_SAQUE = f.CodigoSaque;
    v.IC_AVISO_PREVIO = qint16(f.TipoAviso);
    v.DT_INICIO_AVISO_PRVO = f.InicioAviso;
    v.IC_REPOSICAO_VAGAS = f.ReposicaoVaga;
    v.NU_BANCO_CONTA = f.Banco;
    v.NU_AGENCIA_CONTA = f.Agencia;
    v.NU_CONTA_BANCARIA = f.Conta;
    // The movement state starts at 0 for every imported link.
    v.IC_ESTADO_MOVIMENTO = 0;

    r.Limpar();
    r.NU_TIPO_INSO_EMPRA = v.NU_TIPO_INSO_EMPRA;
    r.NU_INSCRICAO = v.NU_INSCRICAO;
    r.NU_PIS = v.NU_PIS;
    r.NU_CATEGORIA = v.NU_CATEGORIA;
    r.DT_ADMISSAO_VINCULO = v.DT_ADMISSAO_VINCULO;
    r.DT_DISSIDIO = f.DataDissidio;
    r.VR_DISSIDIO = f.ValorDissidio;
    r.VR_REMUNERACAO_ANTERIOR_RSCSO = f.RemuneracaoAnterior;
    r.VR_REMUNERACAO_RESCISAO = f.RemuneracaoRescisao;
    r.VR_AVISO_PREVIO = f.AvisoIndenizado;
    r.IC_TIPO_PNSO_ALMNA = f.TipoPensao;
    // The pension amount is taken only for "P" or "V"; for any other type it keeps the value
    // Limpar left.
    if (f.TipoPensao == QLatin1String("P") || f.TipoPensao == QLatin1String("V"))
        r.VR_PENSAO_ALMNA = f.Pensao;
    r.VR_SALDO_RESCISORIO = f.SaldoInformado;
    // A positive informed balance is marked as coming from the employer ("E"). Zero or less gives
    // "N": for example, a SaldoInformado of 0 yields "N".
    r.IC_ORIGEM_SALDO_RESCISORIO = r.VR_SALDO_RESCISORIO > Money() ? QStringLiteral("E") : QStringLiteral("N");
}

void TImportacaoFolha::VerificarTrabalhador(const QString &l)
{
    LerTrabalhador(l);
    TTrabalhador &t = m_obj->trabalhador;
    TVinculo &v = m_obj->vinculo();
    TRescisao &r = m_obj->rescisao;
    TEstabelecimento &est = m_obj->estabelecimento;

    // Rebuilt from this line: the type comes from the link's parsed key and the inscription from
    // the line's text.
    est.Limpar();
    est.TipoInscricao = v.NU_TIPO_INSO_EMPRA;
    est.Inscricao = Texto(l, reg40::Inscricao);
    Conferir(est.ValidarTipoInscricao(), est, Bruto(l, reg40::TipoInscricao));
    Conferir(est.ValidarInscricao(), est, Bruto(l, reg40::Inscricao));

    const QString tipoTomador = Bruto(l, reg40::TipoTomador);
    // The tomador fields are validated only when numeric.
    if (ConferirNumero(tipoTomador, QStringLiteral("Tipo Inscrição Tomador: ")))
        Conferir(v.ValidarTipoInscricaoTomador(), v, tipoTomador);
    const QString inscricaoTomador = Bruto(l, reg40::InscricaoTomador);
    if (ConferirNumero(inscricaoTomador, QStringLiteral("Inscrição Tomador: ")))
        Conferir(v.ValidarInscricaoTomador(), v, inscricaoTomador);

    // Only the type-40 lines of the same PIS matter to the admission check: hand it
    // those, not the whole file, for every worker.
    const qint64 pisChave = v.NU_PIS > 0 ? v.NU_PIS : ConverterInteiro64(t.NU_PIS).value_or(0);
    // A static empty list is used for a PIS with no stored admissions, so the validator always
    // receives a list.
    static const TArrRegRegistro kNenhum;
    const auto it = m_admissoesPorPis.constFind(pisChave);
    const TArrRegRegistro &mesmoPis = it != m_admissoesPorPis.cend() ? *it : kNenhum;
    // When the failure code is 0443, the message quotes the birth date field instead of the
    // admission field.
    if (!v.ValidarDataAdmissao(true, &mesmoPis))
        Registrar(v.CodigoMensagem, v.CodigoMensagem == QLatin1String("0443") ? Bruto(l, reg40::Nascimento)
                                                                               : Bruto(l, reg40::Admissao));

    Conferir(v.ValidarCategoria(false), v, Bruto(l, reg40::Categoria));
    Conferir(t.ValidarNome(), t, Bruto(l, reg40::Nome));
    if (ConferirNumero(Bruto(l, reg40::Cpf), QStringLiteral("CPF: ")))
        Conferir(t.ValidarCpf(), t, Bruto(l, reg40::Cpf));
    // The work card is kept as text and zeros fail its rules (all digits equal):
    // blanks are how a category without one (a director) says so; the rules
    // decide whether the category needs it.
    if (ConferirDigitos(Bruto(l, reg40::Ctps), QStringLiteral("Número CTPS: ")))
        Conferir(t.ValidarNumeroCtps(false), t, Bruto(l, reg40::Ctps));
    // The series follows the same pattern as the number: a digit check first, then the
    // category-aware validator.
    if (ConferirDigitos(Bruto(l, reg40::SerieCtps), QStringLiteral("Serie CTPS: ")))
        Conferir(t.ValidarSerieCtps(false), t, Bruto(l, reg40::SerieCtps));
    if (ConferirNumero(Bruto(l, reg40::Sexo), QStringLiteral("Sexo: ")))
        Conferir(t.ValidarSexo(), t, Bruto(l, reg40::Sexo));
    if (ConferirNumero(Bruto(l, reg40::GrauInstrucao), QStringLiteral("Grau Instrução: ")))
        Conferir(t.ValidarGrauInstrucao(), t, Bruto(l, reg40::GrauInstrucao));
    // The validator runs only when the text passes the date check.
    if (ConferirData(Bruto(l, reg40::Nascimento), QStringLiteral("Data Nascimento: ")))
        Conferir(t.ValidarDataNascimento(), t, Bruto(l, reg40::Nascimento));
    Conferir(v.ValidarCbo(), v, Bruto(l, reg40::Cbo));
    if (ConferirNumero(Bruto(l, reg40::Horas), QStringLiteral("Horas Trabalhadas: ")))
        Conferir(v.ValidarHorasSemanais(), v, Bruto(l, reg40::Horas));
    Conferir(v.ValidarReposicaoVaga(), v, Bruto(l, reg40::ReposicaoVaga));
    Conferir(v.ValidarCodigoSaque(), v, Bruto(l, reg40::CodigoSaque));

    // Bank, agency, account: a failed bank skips the other two, a failed agency the account.
    const QString banco = Bruto(l, reg40::Banco), agencia = Bruto(l, reg40::Agencia), conta = Bruto(l, reg40::Conta);
    // Only a validator failure sets seguir to false. A bank that fails the numeric check is
    // registered by that check, yet the agency and account are still examined.
    bool seguir = true;
    if (ConferirNumero(banco, QStringLiteral("Banco: ")) && !v.ValidarBanco()) {
        Registrar(v.CodigoMensagem, banco);
        seguir = false;
    }
    if (seguir && ConferirNumero(agencia, QStringLiteral("Agência: ")) && !v.ValidarAgencia()) {
        Registrar(v.CodigoMensagem, agencia);
        seguir = false;
    }
    if (seguir && ConferirNumero(conta, QStringLiteral("Conta Corrente: ")))
        Conferir(v.ValidarConta(), v, conta);

    // The option date and the movement date are validated only when their text passes the date
    // check. The movement code is always validated.
    if (ConferirData(Bruto(l, reg40::Opcao), QStringLiteral("Data Opção: ")))
        Conferir(v.ValidarDataOpcao(), v, Bruto(l, reg40::Opcao));
    Conferir(v.ValidarCodigoMovimentacao(), v, Bruto(l, reg40::CodigoMovimentacao));
    if (ConferirData(Bruto(l, reg40::DataMovimentacao), QStringLiteral("Data Movimento: ")))
        Conferir(v.ValidarDataMovimentacao(), v, Bruto(l, reg40::DataMovimentacao));

    const QString aviso = Bruto(l, reg40::TipoAviso);
    // The start of the notice is examined only when the notice type is numeric and passes its
    // validator.
    if (ConferirNumero(aviso, QStringLiteral("Aviso: ")) && Conferir(v.ValidarTipoAvisoPrevio(), v, aviso)) {
        if (ConferirData(Bruto(l, reg40::InicioAviso), QStringLiteral("Data Aviso: ")))
            Conferir(v.ValidarDataInicioAviso(), v, Bruto(l, reg40::InicioAviso));
    }

    const QString dataDissidio = Bruto(l, reg40::DataDissidio);
    // The agreement value is checked only when the agreement date passes both the date check and
    // its validator.
    if (ConferirData(dataDissidio, QStringLiteral("Data Dissídio: "))
        && Conferir(r.ValidarDataDissidio(), r, dataDissidio)) {
        if (ConferirNumero(Bruto(l, reg40::ValorDissidio), QStringLiteral("Valor Dissídio: ")))
            Conferir(r.ValidarValorDissidio(), r, Bruto(l, reg40::ValorDissidio));
    }

    const QString anterior = Bruto(l, reg40::RemuneracaoAnterior);
    if (ConferirNumero(anterior, QStringLiteral("Valor Remuneração do Mês Anterior a Rescisão: "))) {
        // The I5/I6 movement rule is tied to a numeric previous-month remuneration. Its message
        // joins the fixed caption with the link's ComplementoMensagem.
        if (!v.ValidarMovimentacaoI5I6())
            Registrar(v.CodigoMensagem,
                      QStringLiteral("Informações Rescisão - Reforma Trabalhista: ") + v.ComplementoMensagem);
        Conferir(r.ValidarRemuneracaoAnterior(), r, anterior);
    }
    const QString rescisao = Bruto(l, reg40::RemuneracaoRescisao);
    if (ConferirNumero(rescisao, QStringLiteral("Valor Remuneração do Mês da Rescisão: ")))
        Conferir(r.ValidarRemuneracaoRescisao(), r, rescisao);
    const QString avisoIndenizado = Bruto(l, reg40::AvisoIndenizado);
    if (ConferirNumero(avisoIndenizado, QStringLiteral("Valor Aviso Indenizado: "))) {
        Conferir(r.ValidarAvisoPrevioIndenizado(), r, avisoIndenizado);
        // The I3 value rule runs only when the indemnified notice amount is numeric, and its
        // failure quotes the movement code.
        Conferir(r.ValidarValoresI3(true), r, Bruto(l, reg40::CodigoMovimentacao));
    }

    Conferir(r.ValidarTipoPensao(), r, Bruto(l, reg40::TipoPensao));
    // Upper-cased, so "p" counts as "P".
    const QString indicador = Texto(l, reg40::TipoPensao).toUpper();
    const QString percentual = Bruto(l, reg40::PercentualPensao), valor = Bruto(l, reg40::ValorPensao);
    // The percentage and the value exclude each other according to the indicator. For example,
    // with indicator "N", percentage 0 and value 150, the percentage branch registers 0334 quoting
    // the value, and the value branch validates 150 because the percentage is 0.
    if (ConferirNumero(percentual, QStringLiteral("Valor Percentual da Pensão: "))) {
        if ((indicador == QLatin1String("P") || indicador == QLatin1String("N")) && Numero(valor) > 0)
            Registrar(QStringLiteral("0334"), valor);
        else
            Conferir(r.ValidarPensaoPercentualArquivo(), r, percentual);
    }
    if (ConferirNumero(valor, QStringLiteral("Valor da Pensão: "))) {
        if ((indicador == QLatin1String("V") || indicador == QLatin1String("N")) && Numero(percentual) > 0)
            Registrar(QStringLiteral("0335"), percentual);
        else
            Conferir(r.ValidarPensaoValorArquivo(), r, valor);
    }
    // Only the numeric shape is checked; LerTrabalhador has already copied the amount.
    ConferirNumero(Bruto(l, reg40::SaldoInformado), QStringLiteral("Valor de Saldo Informado pela Empresa: "));
    if (!EmBranco(Bruto(l, reg40::Brancos)))
        Registrar(QStringLiteral("0009"), Bruto(l, reg40::Brancos));
    if (Bruto(l, kMarcaFim) != QLatin1String("*"))
        Registrar(QStringLiteral("0211"), Bruto(l, kMarcaFim));
}

// Fills the shared complement object with the line's key, the complement number as text and the
// edital date. It returns the parsed pairs for the checks that follow.
ComplementoFolha TImportacaoFolha::LerComplemento(const QString &l, int tipo)
{
    ComplementoFolha f = LerComplementoFolha(l, tipo);
    TComplementoSaldo &k = m_obj->complemento;
    k.Limpar();
    k.NU_TIPO_INSO_EMPRA = qint16(f.Chave.TipoInscricao);
    k.NU_INSCRICAO = f.Chave.Inscricao;
    k.NU_PIS = f.Chave.Pis;
    k.NU_CATEGORIA = qint16(f.Chave.Categoria);
    k.DT_ADMISSAO_VINCULO = f.Chave.Admissao;
    k.NU_COMPLEMENTO = QString::number(f.Complemento);
    k.DataEdital = m_dataEdital;
    return f;
}

namespace {
// Blank (an unused pair) or six digits: what the load can store or skip unchanged.
bool CompetenciaArmazenavel(const QString &competencia)
{
    // Blank text passes. Otherwise the text needs exactly six characters, each an ASCII digit:
    // "12345" fails on its length and "12a456" on the letter.
    if (EmBranco(competencia))
        return true;
    if (competencia.size() != 6)
        return false;
    for (QChar c : competencia)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

void TImportacaoFolha::VerificarComplemento(const QString &l, int tipo)
{
    const ComplementoFolha f = LerComplemento(l, tipo);
    TComplementoSaldo &k = m_obj->complemento;
    // A refused permission registers its code with no field text and skips every other check of
    // the line.
    if (!k.ValidarPermissao()) {
        Registrar(k.CodigoMensagem, {});
        return;
    }
    // The tomador type must be exactly the text "0".
    if (Bruto(l, reg4x::TipoTomador) != QLatin1String("0"))
        Registrar(QStringLiteral("0013"), Bruto(l, reg4x::TipoTomador));
    if (!TodosZeros(Bruto(l, reg4x::InscricaoTomador)))
        Registrar(QStringLiteral("0013"), Bruto(l, reg4x::InscricaoTomador));

    // A line with no pairs also counts as wholly empty.
    bool todosVazios = true;
    for (const ParFolha &par : f.Pares)
        todosVazios = todosVazios && par.Vazio();
    if (todosVazios) {
        // Workers with an agreement date were refused above: the date is the empty
        // one, which the report prints as zeros.
        const TRescisao &r = m_obj->rescisao;
        const Date dissidio = r.DissidioInformado() ? r.DT_DISSIDIO : Date(0);
        Registrar(QStringLiteral("0360"), FormatarData(QStringLiteral("dd/mm/yyyy"), dissidio));
    }
    // A filled pair after an empty one registers 0361 with its competence and value. For example,
    // the pairs filled, empty, filled register it once, for the third pair.
    for (size_t p = 1; p < f.Pares.size(); ++p)
        if (f.Pares[p].Preenchido() && f.Pares[p - 1].Vazio())
            Registrar(QStringLiteral("0361"), f.Pares[p].Competencia + f.Pares[p].Valor);

    const QString tipoTexto = TextoTipo(tipo);
    for (const ParFolha &par : f.Pares) {
        const QString &competencia = par.Competencia;
        const QString &valor = par.Valor;
        const QString ano = par.Ano(), mes = par.Mes();
        // An empty competence (zeros, or blanks) is never a duplicate.
        if (!(SoDigitos(competencia) && Numero(competencia) == 0)) {
            // The key is prefixed with the record type, so one competence in a 43 and a 44 line is
            // not a duplicate; within one type, a repeat registers 0292.
            const QString chave = tipoTexto + ano + mes;
            if (m_competencias.contains(chave))
                Registrar(QStringLiteral("0292"), competencia);
            else
                m_competencias.insert(chave, true);
        }
        // The object holds only the current pair, and each validator call below sees that pair
        // alone.
        k.AA_COMPETENCIA = ano;
        k.MM_COMPETENCIA = mes;
        k.VR_REMUNERACAO = par.Remuneracao();
        // The load stores six digits or nothing: any other competence ("-1", a
        // blank month) is refused here rather than skipped there with its amount.
        const bool armazenavel = CompetenciaArmazenavel(competencia);
        // Messages quote the month before the year, while the duplicate key puts the year first.
        if (!armazenavel)
            Registrar(QStringLiteral("0034"), mes + ano);
        else
            Conferir(k.ValidarCompetencia(true), k, mes + ano);
        // A pair left wholly blank is an unused one (pairs are filled from the
        // first): nothing to load. A blank amount beside a competence is refused.
        const bool parNaoUsado = EmBranco(competencia) && EmBranco(valor);
        const QString legenda = QStringLiteral("Valor da Competência: ");
        // An unused pair's amount only needs digits, while a used one must be numeric. The
        // object's value rules run only for a competence the load can store.
        if ((parNaoUsado ? ConferirDigitos(valor, legenda) : ConferirNumero(valor, legenda)) && armazenavel)
            Conferir(k.ValidarValores(), k, mes + ano);
    }
    if (!EmBranco(Bruto(l, reg4x::Brancos)))
        Registrar(QStringLiteral("0009"), Bruto(l, reg4x::Brancos));
    if (Bruto(l, kMarcaFim) != QLatin1String("*"))
        Registrar(QStringLiteral("0211"), Bruto(l, kMarcaFim));
}

// The trailer line has only its filler areas and end mark checked.
void TImportacaoFolha::VerificarTrailer(const QString &l)
{
    if (!EmBranco(Bruto(l, reg90::Brancos)))
        Registrar(QStringLiteral("0009"), Bruto(l, reg90::Brancos));
    if (!EmBranco(Bruto(l, reg90::BrancosFinais)))
        Registrar(QStringLiteral("0009"), Bruto(l, reg90::BrancosFinais));
    if (Bruto(l, kMarcaFim) != QLatin1String("*"))
        Registrar(QStringLiteral("0211"), Bruto(l, kMarcaFim));
}

} // namespace tolv
