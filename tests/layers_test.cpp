// The layers of src/, lowest first. Every folder that holds code has a row; a file
// includes its own folder and strictly lower layers only, and each library links
// only libraries of its own folder or of lower layers. Only the two front ends use
// QtWidgets. A new folder must be given its place here before it can hold code.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The class is one row of the layer table. The level is a double, so a layer can be slotted
// between two others (2.5, 6.5) without renumbering. Folders on equal levels, such as maintenance
// and report at 9, may not use each other. The widgets flag marks the only folders allowed to use
// QtWidgets.
struct Camada {
    std::string pasta; // relative to src/; "formats/*" is any folder directly under formats
    // Levels are only compared with a strict less-than, so their values matter only through their
    // order.
    double nivel;
    bool widgets = false;
};

const std::vector<Camada> kCamadas = {
    {"core", 0},
    {"core/jobs", 1},
    {"fixedwidth", 2},
    // the record layout both guide files share, below the two files
    {"formats/registros_guia", 2.5},
    {"formats/*", 3},
    {"calculation", 4},
    {"registration", 5},
    {"guides", 6},
    {"transmission/bankmodule", 6.5},
    {"transmission", 7},
    {"movement", 8},
    {"maintenance", 9},
    {"report", 9},
    {"ui", 10, true},
    {"app", 11, true},
};

const Camada *CamadaDe(const std::string &pasta)
{
    for (const Camada &c : kCamadas)
        if (c.pasta == pasta)
            return &c;
    const auto barra = pasta.find('/');
    if (barra != std::string::npos && pasta.find('/', barra + 1) == std::string::npos) {
        const std::string coringa = pasta.substr(0, barra) + "/*";
        for (const Camada &c : kCamadas)
            if (c.pasta == coringa)
                return &c;
    }
    return nullptr;
}

// "guides/guia.h" gives "guides"; a name with no slash gives the empty string, which has no layer.
std::string Pasta(const std::string &relativo)
{
    const auto barra = relativo.rfind('/');
    return barra == std::string::npos ? std::string() : relativo.substr(0, barra);
}

// Only .h and .cpp files are treated as code; everything else under src/ is skipped by the include
// check.
bool EhCodigo(const fs::path &p)
{
    const auto ext = p.extension();
    return ext == ".h" || ext == ".cpp";
}

// The header folders of the widget modules, from the build (separated by "|").
std::vector<fs::path> PastasWidgets()
{
    // TOLV_WIDGET_HEADER_DIRS comes from the build; empty pieces from leading, trailing or doubled
    // separators are dropped.
    std::vector<fs::path> r;
    std::stringstream in(TOLV_WIDGET_HEADER_DIRS);
    std::string pasta;
    while (std::getline(in, pasta, '|'))
        if (!pasta.empty())
            r.emplace_back(pasta);
    return r;
}

// A header counts as a widget header if it names a widget module or a path under one, such as
// QtPrintSupport/QPrinter. It also counts if a file of that name exists in any widget header
// folder, which catches bare forms like <QLabel>. The folder list is read once per process.
bool CabecalhoWidgets(const std::string &nome)
{
    static const std::vector<fs::path> pastas = PastasWidgets();
    for (const char *modulo : {"QtWidgets", "QtPrintSupport", "QtOpenGLWidgets"}) {
        const std::string prefixo = std::string(modulo) + "/";
        // rfind with position 0 only matches at the start, so this is a starts-with test.
        if (nome == modulo || nome.rfind(prefixo, 0) == 0)
            return true;
    }
    return std::any_of(pastas.begin(), pastas.end(),
                       [&](const fs::path &p) { return fs::is_regular_file(p / nome); });
}

// Where the compiler finds a project header, relative to src/: beside the including
// file first (quoted includes only), then under src/. Empty when it is not there.
std::optional<std::string> Resolver(const fs::path &src, const std::string &pastaArquivo,
                                    const std::string &alvo, bool aspas)
{
    // The quoted form tries the including file's folder first. For example, "jobs/tarefa.h"
    // included from core resolves to core/jobs/tarefa.h, which is the layer that gets judged.
    std::vector<fs::path> candidatos;
    if (aspas)
        candidatos.push_back((fs::path(pastaArquivo) / alvo).lexically_normal());
    candidatos.push_back(fs::path(alvo).lexically_normal());
    for (const fs::path &c : candidatos) {
        const std::string texto = c.generic_string();
        // After normalisation, a path that begins with ".." has left src/ and is skipped. By
        // contrast, "../ui/frm_principal.h" from core normalises to ui/frm_principal.h and stays
        // inside.
        if (texto.rfind("..", 0) == 0)
            continue; // outside src/
        if (fs::is_regular_file(src / c))
            return texto;
    }
    return std::nullopt;
}

// The text looks like "core (0)" or "formats/registros_guia (2.5)" and is used in the breach
// messages.
std::string Descrever(const Camada &c)
{
    std::ostringstream s;
    s << c.pasta << " (" << c.nivel << ")";
    return s.str();
}

// Whether code of `de` may use code of `para`: its own folder or a strictly lower layer.
bool PodeUsar(const std::string &de, const Camada &cDe, const std::string &para, const Camada &cPara)
{
    // A folder may always use itself, including the widget folders. Between two folders on equal
    // levels, each blocks the other.
    return de == para || cPara.nivel < cDe.nivel;
}

void VerificarIncludes(const fs::path &src, const fs::path &arquivo, std::vector<std::string> &faltas)
{
    // The delimiter is captured so quoted and angle includes can be resolved differently. Leading
    // blanks and "# include" with a space also match.
    static const std::regex padrao(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    const std::string relativo = fs::relative(arquivo, src).generic_string();
    const std::string pasta = Pasta(relativo);
    const Camada *camada = CamadaDe(pasta);
    // A file in an unlisted folder is reported once, and its includes are not checked.
    if (!camada) {
        faltas.push_back(relativo + ": folder '" + pasta + "' has no layer");
        return;
    }
    std::ifstream in(arquivo);
    std::string texto;
    // The line number counts from 1 and goes into every report as relative:line:.
    int n = 0;
    while (std::getline(in, texto)) {
        ++n;
        std::smatch m;
        if (!std::regex_search(texto, m, padrao))
            continue;
        const bool aspas = m[1] == "\"";
        const std::string alvo = m[2].str();
        const std::string onde = relativo + ":" + std::to_string(n) + ": ";
        const fs::path caminho(alvo);
        // A ".." part is reported on its own, before and apart from where the path resolves.
        // "../ui/frm_principal.h" from core therefore gives two reports.
        if (std::find(caminho.begin(), caminho.end(), fs::path("..")) != caminho.end())
            faltas.push_back(onde + "include path with '..': " + alvo);
        // A header that resolves inside src/ is judged only by layers. Only unresolved names, such
        // as system and Qt headers, are tested as widget headers.
        if (const auto resolvido = Resolver(src, pasta, alvo, aspas)) {
            const std::string pastaAlvo = Pasta(*resolvido);
            const Camada *outra = CamadaDe(pastaAlvo);
            if (!outra)
                faltas.push_back(onde + "includes " + *resolvido + " of a folder with no layer");
            else if (!PodeUsar(pasta, *camada, pastaAlvo, *outra))
                faltas.push_back(onde + "includes " + *resolvido + ": " + Descrever(*camada)
                                 + " may not use " + Descrever(*outra));
        } else if (!camada->widgets && CabecalhoWidgets(alvo)) {
            faltas.push_back(onde + "uses widgets: <" + alvo + ">");
        }
    }
}

// The call holds a CMake command name and its arguments split on whitespace.
struct Chamada {
    std::string comando;
    std::vector<std::string> argumentos;
};

// The commands of a CMakeLists.txt, comments dropped.
std::vector<Chamada> Chamadas(const fs::path &cmake)
{
    // Text after the first '#' on each line is dropped. The newlines are kept, so one call may
    // span several lines.
    std::ifstream in(cmake);
    std::string linha, texto;
    while (std::getline(in, linha)) {
        const auto cerquilha = linha.find('#');
        texto += linha.substr(0, cerquilha) + "\n";
    }
    // A call matches only when its argument list holds no parentheses. Quoted arguments with
    // spaces split into several words.
    static const std::regex chamada(R"(([A-Za-z_][A-Za-z0-9_]*)\s*\(([^()]*)\))");
    std::vector<Chamada> r;
    for (std::sregex_iterator it(texto.begin(), texto.end(), chamada), fim; it != fim; ++it) {
        Chamada c{(*it)[1].str(), {}};
        std::istringstream args((*it)[2].str());
        std::string a;
        while (args >> a)
            c.argumentos.push_back(a);
        r.push_back(std::move(c));
    }
    return r;
}

// The check runs in two passes. The first records every target's folder and every link across all
// CMakeLists.txt files. The second judges the links, so a link may name a target whose file the
// directory walk reaches later.
void VerificarLigacoes(const fs::path &src, std::vector<std::string> &faltas)
{
    struct Ligacao {
        std::string cmake, de, para;
    };
    std::map<std::string, std::string> pastaDoAlvo; // target -> folder
    std::vector<Ligacao> ligacoes;
    for (const auto &e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || e.path().filename() != "CMakeLists.txt")
            continue;
        const std::string relativo = fs::relative(e.path(), src).generic_string();
        const std::string pasta = Pasta(relativo);
        for (const Chamada &c : Chamadas(e.path())) {
            if (c.argumentos.empty())
                continue;
            if (c.comando == "add_library" || c.comando == "add_executable") {
                // A target in a folder with no layer is reported here but still recorded. Links
                // into it then do not also report it as undefined.
                if (!CamadaDe(pasta))
                    faltas.push_back(relativo + ": folder '" + pasta + "' has no layer");
                // A target name defined twice keeps the folder seen last.
                pastaDoAlvo[c.argumentos[0]] = pasta;
            } else if (c.comando == "target_link_libraries") {
                // Argument 0 is the target, and every later word becomes a link. Keywords such as
                // PRIVATE and PUBLIC fall through both tests below and are ignored.
                for (size_t i = 1; i < c.argumentos.size(); ++i)
                    ligacoes.push_back({relativo, c.argumentos[0], c.argumentos[i]});
            }
        }
    }
    for (const Ligacao &l : ligacoes) {
        const auto de = pastaDoAlvo.find(l.de);
        if (de == pastaDoAlvo.end()) {
            faltas.push_back(l.cmake + ": links into " + l.de + ", a target no CMakeLists of src/ defines");
            continue;
        }
        const Camada *cDe = CamadaDe(de->second);
        if (!cDe)
            continue; // reported with its add_library
        const std::string onde = l.cmake + ": " + l.de + " links " + l.para;
        // Linking a widget module from a folder without the widgets flag is a breach, whatever the
        // folder's level.
        if (l.para == "Qt6::Widgets" || l.para == "Qt6::PrintSupport" || l.para == "Qt6::OpenGLWidgets") {
            if (!cDe->widgets)
                faltas.push_back(onde + ": only the front ends use widgets");
        } else if (l.para.rfind("tolv_", 0) == 0) {
            const auto para = pastaDoAlvo.find(l.para);
            if (para == pastaDoAlvo.end()) {
                faltas.push_back(onde + ", a target no CMakeLists of src/ defines");
                continue;
            }
            const Camada *cPara = CamadaDe(para->second);
            // A target defined in a folder with no layer was already reported at its add_library,
            // so a null layer here is skipped.
            if (cPara && !PodeUsar(de->second, *cDe, para->second, *cPara))
                faltas.push_back(onde + ": " + Descrever(*cDe) + " may not use " + Descrever(*cPara));
        }
    }
}

// Every breach of the layers under a source root (src/ or a copy of it).
std::vector<std::string> VerificarCamadas(const fs::path &src, int *arquivosVistos = nullptr)
{
    // The includes of every code file are checked first, then the links. arquivosVistos, when
    // given, receives the number of code files checked.
    std::vector<std::string> faltas;
    int vistos = 0;
    for (const auto &e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || !EhCodigo(e.path()))
            continue;
        ++vistos;
        VerificarIncludes(src, e.path(), faltas);
    }
    VerificarLigacoes(src, faltas);
    if (arquivosVistos)
        *arquivosVistos = vistos;
    return faltas;
}

const fs::path &Src()
{
    // TOLV_SOURCE_DIR is defined by the build, and the path is built once.
    static const fs::path src = fs::path(TOLV_SOURCE_DIR) / "src";
    return src;
}

// A copy of the code and build files of src/ in a scratch folder, removed on exit.
class CopiaSrc {
public:
    // The folder name joins the process id and a counter, so copies from parallel test processes
    // and successive copies in one test do not share a folder. remove_all clears anything left
    // under the same name before copying.
    CopiaSrc()
    {
        static int serie = 0;
        m_raiz = fs::temp_directory_path()
                 / ("tolv_camadas_" + std::to_string(::getpid()) + "_" + std::to_string(++serie));
        fs::remove_all(m_raiz);
        for (const auto &e : fs::recursive_directory_iterator(Src())) {
            // Only code and CMakeLists.txt files are copied, with their paths relative to src/
            // kept, since nothing else is read by the check.
            if (!e.is_regular_file() || (!EhCodigo(e.path()) && e.path().filename() != "CMakeLists.txt"))
                continue;
            const fs::path destino = m_raiz / fs::relative(e.path(), Src());
            fs::create_directories(destino.parent_path());
            fs::copy_file(e.path(), destino);
        }
    }
    // The whole copy is removed when the object leaves scope, so each planted case is checked
    // against its own fresh tree.
    ~CopiaSrc() { fs::remove_all(m_raiz); }
    const fs::path &Raiz() const { return m_raiz; }

    void Acrescentar(const std::string &relativo, const std::string &texto) const
    {
        fs::create_directories((m_raiz / relativo).parent_path());
        std::ofstream(m_raiz / relativo, std::ios::app) << "\n" << texto << "\n";
    }

private:
    fs::path m_raiz;
};

// The output is one indented line per breach, and the empty string when there are none, which the
// clean-copy check compares against.
std::string Juntar(const std::vector<std::string> &faltas)
{
    std::string r;
    for (const auto &f : faltas)
        r += "  " + f + "\n";
    return r;
}

} // namespace

TEST(Camadas, NoLayerIncludesOneAboveItAndOnlyTheFrontEndsUseWidgets)
{
    // The widget lookup is checked both ways (QLabel found, QString not) before its silence on the
    // real tree is trusted.
    ASSERT_TRUE(fs::is_directory(Src()));
    ASSERT_FALSE(PastasWidgets().empty()) << "the build gave no QtWidgets header folder";
    ASSERT_TRUE(CabecalhoWidgets("QLabel"));
    ASSERT_FALSE(CabecalhoWidgets("QString"));
    int vistos = 0;
    const auto faltas = VerificarCamadas(Src(), &vistos);
    // Requiring more than 50 files guards against a wrong or empty root passing with no breaches.
    EXPECT_GT(vistos, 50);
    for (const auto &f : faltas)
        ADD_FAILURE() << f;
}

// Each breach planted into a copy of src/ is reported; the untouched copy is clean.
TEST(Camadas, EachPlantedBreachIsCaught)
{
    struct Caso {
        const char *arquivo;   // relative to src/, appended to (created when missing)
        const char *texto;
        const char *esperado;  // part of the report
    };
    // Several cases append to the same file name, but each runs on its own copy, so one case's
    // plant never affects another.
    const Caso casos[] = {
        {"registration/plantado.cpp", "#include \"guides/guia_empresa.h\"",
         "registration/plantado.cpp:2: includes guides/guia_empresa.h"},
        {"ui/plantado.cpp", "#include \"app/cli_commands.h\"", "ui/plantado.cpp:2: includes app/cli_commands.h"},
        {"core/plantado.cpp", "#include \"../ui/frm_principal.h\"", "core/plantado.cpp:2: includes ui/frm_principal.h"},
        {"core/plantado.cpp", "#include \"../ui/frm_principal.h\"", "core/plantado.cpp:2: include path with '..'"},
        {"ui/plantado.cpp", "#include \"../core/errors.h\"", "ui/plantado.cpp:2: include path with '..'"},
        {"core/plantado.cpp", "#include \"ui/frm_principal.h\"", "core/plantado.cpp:2: includes ui/frm_principal.h"},
        {"core/plantado.cpp", "#include \"jobs/tarefa.h\"", "core/plantado.cpp:2: includes core/jobs/tarefa.h"},
        {"movement/plantado.cpp", "#include <QLabel>", "movement/plantado.cpp:2: uses widgets: <QLabel>"},
        {"report/plantado.cpp", "#include <QtPrintSupport/QPrinter>", "report/plantado.cpp:2: uses widgets"},
        // two folders of one layer stay apart
        {"report/plantado.cpp", "#include \"maintenance/pacote_indices.h\"",
         "report/plantado.cpp:2: includes maintenance/pacote_indices.h"},
        {"formats/folha/plantado.cpp", "#include \"formats/retorno_guia/leitor_retorno_guia.h\"",
         "formats/folha/plantado.cpp:2: includes formats/retorno_guia/leitor_retorno_guia.h"},
        // a file format reads no database
        {"formats/rescisao/plantado.cpp", "#include \"registration/vinculo.h\"",
         "formats/rescisao/plantado.cpp:2: includes registration/vinculo.h"},
        {"novapasta/plantado.cpp", "int x;", "novapasta/plantado.cpp: folder 'novapasta' has no layer"},
        {"movement/CMakeLists.txt",
         "add_library(tolv_plantada STATIC plantado.cpp)\ntarget_link_libraries(tolv_plantada PRIVATE Qt6::Widgets)",
         "tolv_plantada links Qt6::Widgets"},
        {"guides/CMakeLists.txt",
         "add_library(tolv_plantada STATIC plantado.cpp)\ntarget_link_libraries(tolv_plantada PUBLIC tolv_movement)",
         "tolv_plantada links tolv_movement"},
        {"calculation/CMakeLists.txt",
         "add_library(tolv_plantada STATIC plantado.cpp)\ntarget_link_libraries(tolv_plantada PUBLIC tolv_inexistente)",
         "tolv_plantada links tolv_inexistente, a target no CMakeLists"},
    };
    {
        // The untouched copy must report nothing, so any report in the later cases comes from the
        // planted text alone.
        CopiaSrc limpa;
        EXPECT_EQ(Juntar(VerificarCamadas(limpa.Raiz())), "");
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " <- " + c.texto);
        CopiaSrc copia;
        copia.Acrescentar(c.arquivo, c.texto);
        const auto faltas = VerificarCamadas(copia.Raiz());
        // A substring match is used, so each expectation needs to name only the part of the report
        // that matters.
        const bool achou = std::any_of(faltas.begin(), faltas.end(), [&](const std::string &f) {
            return f.find(c.esperado) != std::string::npos;
        });
        EXPECT_TRUE(achou) << "expected \"" << c.esperado << "\" in:\n" << Juntar(faltas);
    }
}
