#pragma once

// The working objects of one payroll import run (shared by its checks and its
// load); not for use outside the import.

#include "registration/alteracao_cadastral.h"
#include "registration/complemento_saldo.h"
#include "registration/conta_saldo_trabalhador.h"
#include "registration/empresa.h"
#include "registration/importacao_folha.h"
#include "registration/referencias_cadastro.h"
#include "registration/rescisao.h"
#include "registration/responsavel.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"

#include <initializer_list>

namespace tolv {

struct TImportacaoFolha::Objetos {
    explicit Objetos(TDBUtils &banco)
        : referencias(banco)
        , responsavel(&banco)
        , empresa(&banco)
        , trabalhador(&banco)
        , rescisao(&banco)
        , complemento(&banco)
        , alteracao(&banco)
        , conta(&banco)
        , estabelecimento(&banco)
    {
        // The checks work on the file's data alone: nothing related is read back.
        for (TNegocio *o : std::initializer_list<TNegocio *>{&responsavel, &empresa, &trabalhador, &rescisao,
                                                             &complemento, &alteracao, &conta, &estabelecimento})
            o->CarregaRelacionados = false;
        TVinculo &v = trabalhador.Vinculo();
        v.CarregaRelacionados = false;
        v.DefinirEmpresa(&empresa);
        v.DefinirRescisao(&rescisao);
        rescisao.DefinirVinculo(&v);
        complemento.DefinirVinculo(&v);
        // The field checks ask the same few questions of the reference tables for
        // every line: they are read once for the run.
        responsavel.Endereco().DefinirReferencias(&referencias);
        empresa.DefinirReferencias(&referencias);
        empresa.Endereco().DefinirReferencias(&referencias);
        trabalhador.DefinirReferencias(&referencias);
        v.DefinirReferencias(&referencias);
        rescisao.DefinirReferencias(&referencias);
        complemento.DefinirReferencias(&referencias);
    }

    TVinculo &vinculo() { return trabalhador.Vinculo(); }

    TReferenciasCadastro referencias;
    TResponsavel responsavel;
    TEmpresa empresa;
    TTrabalhador trabalhador;
    TRescisao rescisao;
    TComplementoSaldo complemento;
    TAlteracaoCadastral alteracao;
    TContaSaldoTrabalhador conta;
    TEstabelecimento estabelecimento;
};

} // namespace tolv
