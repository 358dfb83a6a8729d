/* The grammar of the shader description language. bison generates an LALR(1) parser from it at
   build time; the start symbol is ShaderDescription.

   The grammar fills the parse tree in Fennic::g_ParserCurrentShader (SLParserData.h) and keeps the
   render state of the block being read on Fennic::g_StateStack: a block that carries state pushes a
   copy of the top at its "{" and pops it at its "}", and every state command writes into the top.
   Token texts come from the parse's allocator and are released by the rule that consumes them; on
   a syntax error bison's destructors release whatever values are still on its stack.

   Sections: outer structure (shader, properties, categories, sub-shaders, passes), render-state
   commands, texture stages and combiners, program blocks. */

%code top {
#include <cstdarg>
#include <cstdio>

// The parser's trace goes to ParserTrace, which passes only its reductions on (SLParserSupport.h).
static void ParserTrace(FILE*, const char* format, ...);
#define YYFPRINTF ParserTrace
}

%code requires {
#include <map>
#include <string>
#include <vector>

#include "External/fennic/Library/SLParserData.h"

// A render-state value on the parser's stack: the number and the property name index (-1: none).
struct SLFloat
{
    float val;
    int name;
};
struct SLVec4
{
    float v[4];
};
}

%code {
#include <cstring>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h"
#include "External/fennic/Library/SLLexer.h"
#include "External/fennic/Library/SLParserSupport.h"
#include "External/fennic/Library/ShaderParserInterm.h"
#include "External/fennic/Library/fennic.h" // GetShaderTagID
#include "Runtime/GfxDevice/ChannelAssigns.h" // GetShaderChannelFromName, ToUpper
#include "Runtime/Utilities/Word.h"          // Format

using namespace Fennic;

namespace
{
// The program slots of the pass being read, by shader type; slot 0 stays empty.
ParserProgram* s_Programs[kParserShaderTypeCount] = {};
// Set from a sub-program's platform name to its closing brace when the sub-program is for another
// renderer.
bool s_IgnoreSubProgram = false;

ParserShaderState& Top()
{
    return *g_StateStack.back();
}

void ClearProgramSlots()
{
    for (ParserProgram*& p : s_Programs)
    {
        delete p;
        p = nullptr;
    }
}

std::string Take(char* text)
{
    std::string s(text);
    FreeParserString(text);
    return s;
}

// A number where an integer is meant (level of detail, an index, a size): truncated toward zero,
// kept within what an int holds.
int ToInt(float v)
{
    if (v >= 2147483520.0F)
        return 0x7FFFFFFF;
    if (v <= -2147483648.0F)
        return -0x7FFFFFFF - 1;
    return static_cast<int>(v);
}

FastPropertyName NameOf(const char* text)
{
    FastPropertyName n;
    n.Init(text);
    return n;
}

FloatVal ToVal(SLFloat v)
{
    FloatVal f(v.val);
    f.name.index = v.name;
    return f;
}

SLFloat Literal(float v)
{
    return SLFloat{v, -1};
}

SLFloat PropertyRef(char* text)
{
    SLFloat v{0.0F, NameOf(text).index};
    FreeParserString(text);
    return v;
}

void AddError(const std::string& message)
{
    if (g_ParserCurrentErrors != nullptr)
        g_ParserCurrentErrors->AddShaderError(message, yylineno, false);
}

void SetProgram(const std::string& type, ParserProgram* program)
{
    static const char* const kTypes[] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    int slot = 0;
    for (int i = 1; i < kParserShaderTypeCount; ++i)
        if (type == kTypes[i])
            slot = i;
    if (slot == 0)
    {
        AddError("Shader program had errors");
        delete program;
        return;
    }
    if (s_Programs[slot] != nullptr)
    {
        AddError(Format("Shader program of type '%s' already exists", type.c_str()));
        delete s_Programs[slot];
    }
    s_Programs[slot] = program;
}

void MergeTags(std::map<int, int>& into, std::map<int, int>* tags)
{
    // Keys already present keep their values.
    into.insert(tags->begin(), tags->end());
    delete tags;
}

ParserVectorValue* Components(SLFloat r, SLFloat g, SLFloat b, SLFloat a)
{
    ParserVectorValue* v = new ParserVectorValue();
    v->val[0] = ToVal(r);
    v->val[1] = ToVal(g);
    v->val[2] = ToVal(b);
    v->val[3] = ToVal(a);
    return v;
}

void SetVector(ParserVectorValue& into, ParserVectorValue* v)
{
    into = *v;
    delete v;
}

unsigned Combine(int a, int op, int b, int scale)
{
    return (unsigned(scale) << 24) | (unsigned(a & 0xFF) << 16) | (unsigned(op & 0xFF) << 8) | unsigned(b & 0xFF);
}

void AddTexParam(ParserSubProgram* sp, int index, char* name, int dim, int sampler)
{
    if (sp != nullptr)
        sp->AddTextureParam(index, name, static_cast<TextureDimension>(dim), sampler);
    FreeParserString(name);
}

void AddVecParam(ParserSubProgram* sp, int type, float index, char* name, int dim)
{
    if (sp != nullptr)
        sp->AddVectorParam(type, ToInt(index), dim, name);
    FreeParserString(name);
}

void AddMatParam(ParserSubProgram* sp, int type, float index, char* name, int rows)
{
    if (sp != nullptr)
        sp->AddMatrixParam(type, ToInt(index), name, rows);
    FreeParserString(name);
}
} // namespace
}

%define parse.error simple
%define parse.trace

%union {
    int ival;
    float fval;
    char* strval;
    SLFloat floatval;
    SLVec4 vec4;
    Fennic::ParserVectorValue* color;
    std::map<int, int>* tags;
    std::vector<std::string>* strings;
    Fennic::ParserProperties* props;
    Fennic::ParserTextureProperty* texprop;
    Fennic::ParserBindChannels* bind;
    Fennic::ParserSetTexture* stage;
    std::vector<Fennic::ParserSetTexture>* stages;
    Fennic::ParserBasePass* pass;
    Fennic::ParserGrabPass* grabpass;
    Fennic::ParserSubShader* subshader;
    Fennic::ParserProgram* program;
    Fennic::ParserSubProgram* subprogram;
}

%token TOK_PROPERTIES TOK_RANGE TOK_BIND TOK_BINDCHANNELS TOK_TAGS TOK_LOD TOK_SHADER TOK_SUBSHADER
%token TOK_CATEGORY TOK_FALLBACK TOK_DEPENDENCY TOK_CUSTOMEDITOR TOK_ON TOK_OFF TOK_SEPARATESPECULAR
%token TOK_OFFSET TOK_NAME TOK_ZWRITE TOK_ZTEST TOK_ALPHATEST TOK_FOG TOK_STENCIL TOK_COLORMASK
%token TOK_ALPHATOMASK TOK_CULL TOK_MATERIAL TOK_AMBIENT TOK_DIFFUSE TOK_SPECULAR TOK_EMISSION
%token TOK_SHININESS TOK_BLEND TOK_BLENDOP TOK_COLORMATERIAL TOK_COLOR TOK_LIGHTING TOK_PASS
%token TOK_GRABPASS TOK_USEPASS TOK_PROGRAM TOK_SUBPROGRAM TOK_GPUPROGRAMID
%token TOK_SETTEXTURE TOK_FLOAT TOK_VECTOR TOK_MATRIX TOK_MATRIXHALF TOK_KEYWORDS TOK_CONSTBUFFER
%token TOK_BINDCB TOK_SETBUFFER TOK_VECTORINT TOK_SCALARINT TOK_VECTORBOOL TOK_SCALARBOOL
%token TOK_VECTORHALF TOK_SCALARHALF TOK_VECTORSHORT TOK_SCALARSHORT
%token TOK_CONSTANTCOLOR TOK_COMBINE TOK_COMBINE_ONE TOK_QUAD TOK_DOUBLE TOK_LERP TOK_DOT3
%token TOK_DOT3RGBA TOK_LIGHTMAPMODE TOK_TEXGEN
%token TOK_MODE TOK_DENSITY
%token TOK_REF TOK_READMASK TOK_WRITEMASK TOK_COMP TOK_STENCIL_PASS TOK_STENCIL_FAIL TOK_STENCIL_ZFAIL
%token TOK_COMPFRONT TOK_PASSFRONT TOK_FAILFRONT TOK_ZFAILFRONT TOK_COMPBACK TOK_PASSBACK
%token TOK_FAILBACK TOK_ZFAILBACK
%token <strval> TOK_IDENTIFIER TOK_STRING TOK_PROPERTY_REF
%token <fval> TOK_NUMBER
%token <ival> TOK_CULL_VALUE TOK_BLENDFACTOR_VALUE TOK_BLENDOP_VALUE TOK_COMPAREFUNC_VALUE
%token <ival> TOK_STENCILOP_VALUE TOK_FOGMODE_VALUE TOK_COLORMASK_VALUE TOK_TEXGEN_VALUE
%token <ival> TOK_TEXDIM_VALUE TOK_CHANNEL_VALUE TOK_COMBSRC_VALUE TOK_COLORMATERIAL_VALUE

%type <props> PropertiesOpt PropertyList
%type <strings> PropertyAttributes KeywordList
%type <tags> TagList
%type <texprop> TextureOptions
%type <vec4> DefaultVector
%type <subshader> PassList
%type <pass> PassItem
%type <grabpass> GrabPassBody
%type <floatval> FloatValue BlendFactorValue BlendOpValue ColorMaskValue CompareValue StencilOpValue
%type <floatval> CullValue SwitchValue
%type <ival> OnOff CombineSource CombineScale CombineOperator
%type <color> ColorValue
%type <bind> BindList
%type <stages> TextureStages
%type <stage> TextureStage CombinerCommands
%type <ival> CombineExpression
%type <program> SubProgramList
%type <subprogram> SubProgramBody

%destructor { FreeParserString($$); } <strval>
%destructor { delete $$; } <props> <strings> <tags> <texprop> <subshader> <pass> <grabpass> <color> <bind>
%destructor { delete $$; } <stages> <stage> <program> <subprogram>

%start ShaderDescription

%%

/* ---- outer structure ---- */

ShaderDescription
    : TOK_SHADER TOK_STRING {
          g_LastParsedShaderName = $2;
          g_ParserCurrentShader->name = $2;
          FreeParserString($2);
          $2 = nullptr;
      }
      '{' PropertiesOpt {
          if ($5 != nullptr)
              g_ParserCurrentShader->properties = std::move($5->props);
          delete $5;
          $5 = nullptr;
      }
      ShaderBody '}'
    ;

ShaderBody
    : %empty
    | ShaderBody CategoryBlock
    | ShaderBody SubShaderBlock
    | ShaderBody FallbackLine
    | ShaderBody CustomEditorLine
    ;

CategoryBlock
    : TOK_CATEGORY '{' { PushShaderState(); } StateCommands ShaderBody '}' { PopShaderState(); }
    ;

SubShaderBlock
    : TOK_SUBSHADER '{' { PushShaderState(); } PassList '}' {
          $4->tags = Top().tags;
          $4->lod = Top().lod;
          g_ParserCurrentShader->subShaders.emplace_back($4);
          PopShaderState();
      }
    ;

PassList
    : StateCommands PassItem { $$ = new ParserSubShader(); $$->passes.emplace_back($2); }
    | PassList StateCommands PassItem { $$ = $1; $$->passes.emplace_back($3); }
    ;

PassItem
    : TOK_PASS '{' { PushShaderState(); ClearProgramSlots(); } StateCommands TextureStages '}' {
          ParserPass* pass = new ParserPass(Top());
          for (int i = 0; i < kParserShaderTypeCount; ++i)
          {
              pass->programs[i].reset(s_Programs[i]);
              s_Programs[i] = nullptr;
          }
          pass->textures = std::move(*$5);
          delete $5;
          PopShaderState();
          $$ = pass;
      }
    | TOK_GRABPASS '{' GrabPassBody '}' { $$ = $3; }
    | TOK_USEPASS TOK_STRING { $$ = new ParserUsePass(Take($2)); }
    ;

GrabPassBody
    : %empty { $$ = new ParserGrabPass(); }
    | GrabPassBody TOK_TAGS '{' TagList '}' { $$ = $1; MergeTags($$->tags, $4); }
    | GrabPassBody TOK_NAME TOK_STRING { $$ = $1; $$->name = ToUpper(Take($3)); }
    | GrabPassBody TOK_STRING { $$ = $1; $$->textureName = Take($2); }
    ;

FallbackLine
    : TOK_FALLBACK TOK_STRING { g_ParserCurrentShader->fallback = Take($2); }
    | TOK_FALLBACK TOK_STRING ',' TOK_NUMBER { g_ParserCurrentShader->fallback = Take($2); }
    | TOK_FALLBACK TOK_OFF { g_ParserCurrentShader->fallbackOff = true; }
    | TOK_DEPENDENCY TOK_STRING '=' TOK_STRING {
          std::string first = Take($2);
          g_ParserCurrentShader->dependencies.emplace_back(first, Take($4));
      }
    ;

CustomEditorLine
    : TOK_CUSTOMEDITOR TOK_STRING { g_ParserCurrentShader->extraName = Take($2); }
    ;

PropertiesOpt
    : %empty { $$ = nullptr; }
    | TOK_PROPERTIES '{' PropertyList '}' { $$ = $3; }
    ;

PropertyList
    : %empty { $$ = new ParserProperties(); }
    | PropertyList PropertyAttributes TOK_IDENTIFIER '(' TOK_STRING ',' TOK_COLOR ')' '=' DefaultVector {
          $$ = $1;
          std::string name = Take($3);
          $$->AddColorProperty(name, Take($5), *$2, SimpleVec4{$10.v[0], $10.v[1], $10.v[2], $10.v[3]});
          delete $2;
      }
    | PropertyList PropertyAttributes TOK_IDENTIFIER '(' TOK_STRING ',' TOK_VECTOR ')' '=' DefaultVector {
          $$ = $1;
          std::string name = Take($3);
          $$->AddVectorProperty(name, Take($5), *$2, SimpleVec4{$10.v[0], $10.v[1], $10.v[2], $10.v[3]});
          delete $2;
      }
    | PropertyList PropertyAttributes TOK_IDENTIFIER '(' TOK_STRING ',' TOK_FLOAT ')' '=' DefaultVector {
          $$ = $1;
          std::string name = Take($3);
          $$->AddVectorProperty(name, Take($5), *$2, SimpleVec4{$10.v[0], $10.v[1], $10.v[2], $10.v[3]});
          delete $2;
      }
    | PropertyList PropertyAttributes TOK_IDENTIFIER '(' TOK_STRING ',' TOK_FLOAT ')' '=' TOK_NUMBER {
          $$ = $1;
          std::string name = Take($3);
          $$->AddFloatProperty(name, Take($5), *$2, $10);
          delete $2;
      }
    | PropertyList PropertyAttributes TOK_IDENTIFIER '(' TOK_STRING ',' TOK_RANGE '(' TOK_NUMBER ',' TOK_NUMBER ')' ')' '=' TOK_NUMBER {
          $$ = $1;
          std::string name = Take($3);
          $$->AddRangeProperty(name, Take($5), *$2, $15, $9, $11);
          delete $2;
      }
    | PropertyList PropertyAttributes TOK_IDENTIFIER '(' TOK_STRING ',' TOK_TEXDIM_VALUE ')' '=' TOK_STRING {
          $$ = $1;
          ParserTextureProperty tex;
          tex.defaultTextureName = Take($10);
          tex.dimension = static_cast<TextureDimension>($7);
          std::string name = Take($3);
          $$->AddTextureProperty(name, Take($5), *$2, tex);
          delete $2;
      }
    | PropertyList PropertyAttributes TOK_IDENTIFIER '(' TOK_STRING ',' TOK_TEXDIM_VALUE ')' '=' TOK_STRING '{' TextureOptions '}' {
          $$ = $1;
          $12->defaultTextureName = Take($10);
          $12->dimension = static_cast<TextureDimension>($7);
          std::string name = Take($3);
          $$->AddTextureProperty(name, Take($5), *$2, *$12);
          delete $12;
          delete $2;
      }
    ;

PropertyAttributes
    : %empty { $$ = new std::vector<std::string>(); }
    | PropertyAttributes TOK_PROPERTY_REF { $$ = $1; $$->push_back(Take($2)); }
    ;

TagList
    : %empty { $$ = new std::map<int, int>(); }
    | TagList TOK_IDENTIFIER '=' TOK_IDENTIFIER {
          $$ = $1;
          const int key = GetShaderTagID(Take($2));
          (*$$)[key] = GetShaderTagID(Take($4));
      }
    | TagList TOK_STRING '=' TOK_STRING {
          $$ = $1;
          const int key = GetShaderTagID(Take($2));
          (*$$)[key] = GetShaderTagID(Take($4));
      }
    ;

TextureOptions
    : %empty { $$ = new ParserTextureProperty(); }
    | TextureOptions TOK_TEXDIM_VALUE { $$ = $1; $$->dimension = static_cast<TextureDimension>($2); }
    | TextureOptions TOK_TEXGEN TOK_TEXGEN_VALUE { $$ = $1; $$->texGen = static_cast<TexGenMode>($3); }
    | TextureOptions TOK_MATRIX TOK_PROPERTY_REF { $$ = $1; $$->matrixName = Take($3); }
    | TextureOptions TOK_LIGHTMAPMODE { $$ = $1; }
    ;

DefaultVector
    : '(' TOK_NUMBER ',' TOK_NUMBER ',' TOK_NUMBER ',' TOK_NUMBER ')' { $$ = SLVec4{{$2, $4, $6, $8}}; }
    | '(' TOK_NUMBER ',' TOK_NUMBER ',' TOK_NUMBER ')' { $$ = SLVec4{{$2, $4, $6, 1.0F}}; }
    ;

/* ---- render-state commands ---- */

FloatValue
    : TOK_NUMBER { $$ = Literal($1); }
    | TOK_PROPERTY_REF { $$ = PropertyRef($1); }
    ;
BlendFactorValue
    : TOK_BLENDFACTOR_VALUE { $$ = Literal(float($1)); }
    | TOK_PROPERTY_REF { $$ = PropertyRef($1); }
    ;
BlendOpValue
    : TOK_BLENDOP_VALUE { $$ = Literal(float($1)); }
    | TOK_PROPERTY_REF { $$ = PropertyRef($1); }
    ;
ColorMaskValue
    : TOK_COLORMASK_VALUE { $$ = Literal(float($1)); }
    | TOK_PROPERTY_REF { $$ = PropertyRef($1); }
    | TOK_OFF { $$ = Literal(0.0F); }
    ;
CompareValue
    : TOK_COMPAREFUNC_VALUE { $$ = Literal(float($1)); }
    | TOK_PROPERTY_REF { $$ = PropertyRef($1); }
    ;
StencilOpValue
    : TOK_STENCILOP_VALUE { $$ = Literal(float($1)); }
    | TOK_PROPERTY_REF { $$ = PropertyRef($1); }
    ;
CullValue
    : TOK_CULL_VALUE { $$ = Literal(float($1)); }
    | TOK_PROPERTY_REF { $$ = PropertyRef($1); }
    ;
SwitchValue
    : TOK_PROPERTY_REF { $$ = PropertyRef($1); }
    | TOK_ON { $$ = Literal(1.0F); }
    | TOK_OFF { $$ = Literal(0.0F); }
    ;
OnOff
    : TOK_ON { $$ = 1; }
    | TOK_OFF { $$ = 0; }
    ;

ColorValue
    : '(' FloatValue ',' FloatValue ',' FloatValue ',' FloatValue ')' { $$ = Components($2, $4, $6, $8); }
    | '(' FloatValue ',' FloatValue ',' FloatValue ')' { $$ = Components($2, $4, $6, Literal(1.0F)); }
    | TOK_PROPERTY_REF {
          $$ = Components(Literal(0), Literal(0), Literal(0), Literal(0));
          $$->name = NameOf($1);
          $$->nameText = Take($1);
      }
    ;

StateCommands
    : %empty
    | StateCommands StateCommand
    ;

StateCommand
    : TOK_LOD TOK_NUMBER { Top().lod = ToInt($2); }
    | TOK_NAME TOK_STRING { Top().name = ToUpper(Take($2)); }
    | TOK_TAGS '{' TagList '}' { MergeTags(Top().tags, $3); }
    | TOK_BINDCHANNELS '{' BindList '}' { Top().channels.MergeWith(*$3); delete $3; }
    | TOK_MATERIAL '{' { PushShaderState(); } MaterialCommands '}' {
          ParserShaderState& block = Top();
          ParserShaderState& outer = *g_StateStack[g_StateStack.size() - 2];
          outer.ambient = block.ambient;
          outer.diffuse = block.diffuse;
          outer.specular = block.specular;
          outer.emission = block.emission;
          outer.shininess = block.shininess;
          PopShaderState();
      }
    | TOK_FOG '{' { PushShaderState(); } FogCommands '}' {
          ParserShaderState& block = Top();
          ParserShaderState& outer = *g_StateStack[g_StateStack.size() - 2];
          outer.fogStart = block.fogStart;
          outer.fogEnd = block.fogEnd;
          outer.fogDensity = block.fogDensity;
          outer.fogColor = block.fogColor;
          outer.fogMode = block.fogMode;
          PopShaderState();
      }
    | TOK_STENCIL '{' { PushShaderState(); } StencilCommands '}' {
          ParserShaderState& block = Top();
          ParserShaderState& outer = *g_StateStack[g_StateStack.size() - 2];
          outer.stencilOp = block.stencilOp;
          outer.stencilOpFront = block.stencilOpFront;
          outer.stencilOpBack = block.stencilOpBack;
          outer.stencilReadMask = block.stencilReadMask;
          outer.stencilWriteMask = block.stencilWriteMask;
          outer.stencilRef = block.stencilRef;
          PopShaderState();
      }
    | TOK_COLOR ColorValue { SetVector(Top().color, $2); }
    | TOK_LIGHTING OnOff { Top().lighting = $2 != 0; }
    | TOK_SEPARATESPECULAR OnOff { Top().specularLighting = $2 != 0; }
    | TOK_ALPHATOMASK SwitchValue { Top().alphaToMask = ToVal($2); }
    | TOK_ZWRITE SwitchValue { Top().depthWrite = ToVal($2); }
    | TOK_ZTEST CompareValue { Top().depthFunc = ToVal($2); }
    | TOK_ZTEST TOK_ON { Top().depthFunc = FloatVal(kParserCompareLEqual); }
    | TOK_ZTEST TOK_OFF { Top().depthFunc = FloatVal(kParserCompareDisabled); }
    | TOK_ALPHATEST CompareValue FloatValue {
          Top().alphaTestFunc = ToVal($2);
          Top().alphaTestRef = ToVal($3);
      }
    | TOK_ALPHATEST TOK_ON FloatValue {
          Top().alphaTestFunc = FloatVal(kParserCompareLEqual);
          Top().alphaTestRef = ToVal($3);
      }
    | TOK_ALPHATEST TOK_OFF { Top().alphaTestFunc = FloatVal(kParserCompareDisabled); }
    | TOK_CULL CullValue { Top().cullMode = ToVal($2); }
    | TOK_CULL TOK_OFF { Top().cullMode = FloatVal(0); }
    | TOK_BLEND BlendFactorValue BlendFactorValue {
          Top().srcBlend = Top().srcBlendAlpha = ToVal($2);
          Top().dstBlend = Top().dstBlendAlpha = ToVal($3);
      }
    | TOK_BLEND BlendFactorValue BlendFactorValue ',' BlendFactorValue BlendFactorValue {
          Top().srcBlend = ToVal($2);
          Top().dstBlend = ToVal($3);
          Top().srcBlendAlpha = ToVal($5);
          Top().dstBlendAlpha = ToVal($6);
      }
    | TOK_BLEND TOK_OFF {
          Top().srcBlend = Top().srcBlendAlpha = FloatVal(kParserBlendOne);
          Top().dstBlend = Top().dstBlendAlpha = FloatVal(kParserBlendZero);
      }
    | TOK_BLENDOP BlendOpValue { Top().blendOp = Top().blendOpAlpha = ToVal($2); }
    | TOK_BLENDOP BlendOpValue ',' BlendOpValue {
          Top().blendOp = ToVal($2);
          Top().blendOpAlpha = ToVal($4);
      }
    | TOK_COLORMASK ColorMaskValue { Top().colorMask = ToVal($2); }
    | TOK_OFFSET FloatValue ',' FloatValue {
          Top().slopeDepthBias = ToVal($2);
          Top().depthBias = ToVal($4);
      }
    | TOK_COLORMATERIAL TOK_COLORMATERIAL_VALUE { Top().colorMaterial = $2; }
    | TOK_GPUPROGRAMID TOK_NUMBER { Top().programOption = ToInt($2); }
    | TOK_PROGRAM TOK_STRING '{' SubProgramList '}' { SetProgram(Take($2), $4); }
    ;

MaterialCommands
    : %empty
    | MaterialCommands TOK_AMBIENT ColorValue { SetVector(Top().ambient, $3); }
    | MaterialCommands TOK_DIFFUSE ColorValue { SetVector(Top().diffuse, $3); }
    | MaterialCommands TOK_SPECULAR ColorValue { SetVector(Top().specular, $3); }
    | MaterialCommands TOK_EMISSION ColorValue { SetVector(Top().emission, $3); }
    | MaterialCommands TOK_SHININESS FloatValue { Top().shininess = ToVal($3); }
    ;

FogCommands
    : %empty
    | FogCommands TOK_COLOR ColorValue { SetVector(Top().fogColor, $3); }
    | FogCommands TOK_MODE TOK_FOGMODE_VALUE { Top().fogMode = $3; }
    | FogCommands TOK_DENSITY FloatValue { Top().fogDensity = ToVal($3); }
    | FogCommands TOK_RANGE FloatValue ',' FloatValue {
          Top().fogStart = ToVal($3);
          Top().fogEnd = ToVal($5);
      }
    ;

StencilCommands
    : %empty
    | StencilCommands TOK_REF FloatValue { Top().stencilRef = ToVal($3); }
    | StencilCommands TOK_READMASK FloatValue { Top().stencilReadMask = ToVal($3); }
    | StencilCommands TOK_WRITEMASK FloatValue { Top().stencilWriteMask = ToVal($3); }
    | StencilCommands TOK_COMP CompareValue { Top().stencilOp.comp = ToVal($3); }
    | StencilCommands TOK_COMPFRONT CompareValue { Top().stencilOpFront.comp = ToVal($3); }
    | StencilCommands TOK_COMPBACK CompareValue { Top().stencilOpBack.comp = ToVal($3); }
    | StencilCommands TOK_STENCIL_PASS StencilOpValue { Top().stencilOp.pass = ToVal($3); }
    | StencilCommands TOK_STENCIL_FAIL StencilOpValue { Top().stencilOp.fail = ToVal($3); }
    | StencilCommands TOK_STENCIL_ZFAIL StencilOpValue { Top().stencilOp.zFail = ToVal($3); }
    | StencilCommands TOK_PASSFRONT StencilOpValue { Top().stencilOpFront.pass = ToVal($3); }
    | StencilCommands TOK_FAILFRONT StencilOpValue { Top().stencilOpFront.fail = ToVal($3); }
    | StencilCommands TOK_ZFAILFRONT StencilOpValue { Top().stencilOpFront.zFail = ToVal($3); }
    | StencilCommands TOK_PASSBACK StencilOpValue { Top().stencilOpBack.pass = ToVal($3); }
    | StencilCommands TOK_FAILBACK StencilOpValue { Top().stencilOpBack.fail = ToVal($3); }
    | StencilCommands TOK_ZFAILBACK StencilOpValue { Top().stencilOpBack.zFail = ToVal($3); }
    ;

BindList
    : TOK_BIND TOK_STRING ',' TOK_CHANNEL_VALUE {
          $$ = new ParserBindChannels();
          $$->Bind(GetShaderChannelFromName(Take($2)), $4, true, g_ParserCurrentErrors);
      }
    | BindList TOK_BIND TOK_STRING ',' TOK_CHANNEL_VALUE {
          $$ = $1;
          $$->Bind(GetShaderChannelFromName(Take($3)), $5, true, g_ParserCurrentErrors);
      }
    ;

/* ---- texture stages and combiners ---- */

TextureStages
    : %empty { $$ = new std::vector<ParserSetTexture>(); }
    | TextureStages TextureStage { $$ = $1; $$->push_back(*$2); delete $2; }
    ;

TextureStage
    : TOK_SETTEXTURE TOK_PROPERTY_REF {
          $$ = new ParserSetTexture();
          $$->textureName = NameOf($2);
          FreeParserString($2);
      }
    | TOK_SETTEXTURE TOK_PROPERTY_REF '{' CombinerCommands '}' {
          $$ = $4;
          $$->textureName = NameOf($2);
          FreeParserString($2);
      }
    ;

CombinerCommands
    : %empty { $$ = new ParserSetTexture(); }
    | CombinerCommands TOK_CONSTANTCOLOR ColorValue {
          $$ = $1;
          $$->constantColor = *$3;
          $$->hasConstantColor = true;
          delete $3;
      }
    | CombinerCommands TOK_COMBINE CombineExpression {
          $$ = $1;
          $$->colorCombiner = $$->alphaCombiner = unsigned($3);
      }
    | CombinerCommands TOK_COMBINE CombineExpression ',' CombineExpression {
          $$ = $1;
          $$->colorCombiner = unsigned($3);
          $$->alphaCombiner = unsigned($5) | kParserCombinerAlphaOperands;
      }
    | CombinerCommands TOK_MATRIX TOK_PROPERTY_REF {
          $$ = $1;
          $$->matrixName = NameOf($3);
          FreeParserString($3);
      }
    ;

CombineSource
    : TOK_COMBSRC_VALUE { $$ = $1; }
    | TOK_COMBINE_ONE '-' TOK_COMBSRC_VALUE { $$ = $3 + 8; }
    ;

CombineScale
    : %empty { $$ = 1; }
    | TOK_DOUBLE { $$ = 2; }
    | TOK_QUAD { $$ = 4; }
    ;

CombineOperator
    : '+' { $$ = 2; }
    | '+' '-' { $$ = 3; }
    | '-' { $$ = 4; }
    | TOK_DOT3 { $$ = 6; }
    | TOK_DOT3RGBA { $$ = 7; }
    | TOK_LERP '(' TOK_COMBSRC_VALUE ')' { $$ = 0x80 + $3; }
    ;

CombineExpression
    : CombineSource CombineScale { $$ = int(Combine($1, 0, 0, $2)); }
    | CombineSource '*' CombineSource CombineScale { $$ = int(Combine($1, 1, $3, $4)); }
    | CombineSource CombineOperator CombineSource CombineScale { $$ = int(Combine($1, $2, $3, $4)); }
    | CombineSource '*' CombineSource '+' CombineSource CombineScale { $$ = int(Combine($1, 0xA0 + $3, $5, $6)); }
    | CombineSource '*' CombineSource '+' '-' CombineSource CombineScale { $$ = int(Combine($1, 0xC0 + $3, $6, $7)); }
    | CombineSource '*' CombineSource '-' CombineSource CombineScale { $$ = int(Combine($1, 0xE0 + $3, $5, $6)); }
    ;

/* ---- program blocks ---- */

SubProgramList
    : %empty { $$ = new ParserProgram(); }
    | SubProgramList TOK_SUBPROGRAM TOK_STRING '{' {
          s_IgnoreSubProgram = ComputeIgnoreCurrentSubProgram(g_ParserCurrentRendererType, $3);
      }
      SubProgramBody '}' {
          $$ = $1;
          if ($6 != nullptr)
              $$->subPrograms.emplace_back($6);
          s_IgnoreSubProgram = false;
          FreeParserString($3);
      }
    | SubProgramList TOK_SUBPROGRAM '{' SubProgramBody '}' {
          $$ = $1;
          if ($4 != nullptr)
              $$->subPrograms.emplace_back($4);
      }
    ;

SubProgramBody
    : %empty { $$ = s_IgnoreSubProgram ? nullptr : new ParserSubProgram(); }
    | SubProgramBody TOK_STRING {
          $$ = $1;
          if ($$ != nullptr)
              $$->source = $2;
          FreeParserString($2);
      }
    | SubProgramBody TOK_BIND TOK_STRING TOK_CHANNEL_VALUE {
          $$ = $1;
          const int channel = GetShaderChannelFromName(Take($3));
          if ($$ != nullptr)
              $$->channels.Bind(channel, $4, false, nullptr);
      }
    | SubProgramBody TOK_FLOAT TOK_NUMBER TOK_PROPERTY_REF { $$ = $1; AddVecParam($$, kParserParamFloat, $3, $4, 1); }
    | SubProgramBody TOK_VECTOR TOK_NUMBER TOK_PROPERTY_REF { $$ = $1; AddVecParam($$, kParserParamFloat, $3, $4, 4); }
    | SubProgramBody TOK_VECTOR TOK_NUMBER TOK_PROPERTY_REF TOK_NUMBER {
          $$ = $1;
          AddVecParam($$, kParserParamFloat, $3, $4, ToInt($5));
      }
    | SubProgramBody TOK_SCALARINT TOK_NUMBER TOK_PROPERTY_REF { $$ = $1; AddVecParam($$, kParserParamInt, $3, $4, 1); }
    | SubProgramBody TOK_SCALARBOOL TOK_NUMBER TOK_PROPERTY_REF { $$ = $1; AddVecParam($$, kParserParamBool, $3, $4, 1); }
    | SubProgramBody TOK_SCALARHALF TOK_NUMBER TOK_PROPERTY_REF { $$ = $1; AddVecParam($$, kParserParamHalf, $3, $4, 1); }
    | SubProgramBody TOK_SCALARSHORT TOK_NUMBER TOK_PROPERTY_REF { $$ = $1; AddVecParam($$, kParserParamShort, $3, $4, 1); }
    | SubProgramBody TOK_VECTORINT TOK_NUMBER TOK_PROPERTY_REF TOK_NUMBER {
          $$ = $1;
          AddVecParam($$, kParserParamInt, $3, $4, ToInt($5));
      }
    | SubProgramBody TOK_VECTORBOOL TOK_NUMBER TOK_PROPERTY_REF TOK_NUMBER {
          $$ = $1;
          AddVecParam($$, kParserParamBool, $3, $4, ToInt($5));
      }
    | SubProgramBody TOK_VECTORHALF TOK_NUMBER TOK_PROPERTY_REF TOK_NUMBER {
          $$ = $1;
          AddVecParam($$, kParserParamHalf, $3, $4, ToInt($5));
      }
    | SubProgramBody TOK_VECTORSHORT TOK_NUMBER TOK_PROPERTY_REF TOK_NUMBER {
          $$ = $1;
          AddVecParam($$, kParserParamShort, $3, $4, ToInt($5));
      }
    | SubProgramBody TOK_MATRIX TOK_NUMBER TOK_PROPERTY_REF { $$ = $1; AddMatParam($$, kParserParamFloat, $3, $4, 4); }
    | SubProgramBody TOK_MATRIX TOK_NUMBER TOK_PROPERTY_REF TOK_NUMBER {
          $$ = $1;
          AddMatParam($$, kParserParamFloat, $3, $4, ToInt($5));
      }
    | SubProgramBody TOK_MATRIXHALF TOK_NUMBER TOK_PROPERTY_REF { $$ = $1; AddMatParam($$, kParserParamHalf, $3, $4, 4); }
    | SubProgramBody TOK_MATRIXHALF TOK_NUMBER TOK_PROPERTY_REF TOK_NUMBER {
          $$ = $1;
          AddMatParam($$, kParserParamHalf, $3, $4, ToInt($5));
      }
    | SubProgramBody TOK_SETTEXTURE TOK_NUMBER TOK_PROPERTY_REF TOK_TEXDIM_VALUE TOK_NUMBER {
          $$ = $1;
          AddTexParam($$, ToInt($3), $4, $5, ToInt($6));
      }
    | SubProgramBody TOK_SETTEXTURE TOK_NUMBER TOK_PROPERTY_REF TOK_TEXDIM_VALUE {
          $$ = $1;
          AddTexParam($$, ToInt($3), $4, $5, ToInt($3));
      }
    | SubProgramBody TOK_SETTEXTURE TOK_PROPERTY_REF TOK_TEXDIM_VALUE {
          $$ = $1;
          const int next = $$ != nullptr ? static_cast<int>($$->textureParams.size()) : 0;
          AddTexParam($$, next, $3, $4, next);
      }
    | SubProgramBody TOK_KEYWORDS '{' KeywordList '}' {
          $$ = $1;
          if ($$ != nullptr)
              $$->SetKeywords(*$4);
          delete $4;
      }
    | SubProgramBody TOK_CONSTBUFFER TOK_STRING TOK_NUMBER {
          $$ = $1;
          std::string name = Take($3);
          if ($$ != nullptr)
              $$->SetConstBuffer(name, ToInt($4));
      }
    | SubProgramBody TOK_BINDCB TOK_STRING TOK_NUMBER {
          $$ = $1;
          std::string name = Take($3);
          if ($$ != nullptr)
              $$->BindCB(name, ToInt($4));
      }
    | SubProgramBody TOK_SETBUFFER TOK_NUMBER TOK_PROPERTY_REF {
          $$ = $1;
          std::string name = Take($4);
          if ($$ != nullptr)
              $$->AddBufferParam(ToInt($3), name);
      }
    ;

KeywordList
    : %empty { $$ = new std::vector<std::string>(); }
    | KeywordList TOK_STRING { $$ = $1; $$->push_back(Take($2)); }
    ;

%%

namespace
{
void (*s_ReduceObserver)(int rule) = nullptr;
} // namespace

static void ParserTrace(FILE*, const char* format, ...)
{
    static const char kReducing[] = "Reducing stack by rule %d";
    if (s_ReduceObserver == nullptr || std::strncmp(format, kReducing, sizeof kReducing - 1) != 0)
        return;
    va_list args;
    va_start(args, format);
    const int rule = va_arg(args, int);
    va_end(args);
    s_ReduceObserver(rule);
}

void yyerror(const char* message)
{
    if (g_ParserCurrentErrors != nullptr)
        g_ParserCurrentErrors->AddShaderError(std::string("Parse error: ") + message, yylineno, false);
}

namespace Fennic
{
void PushShaderState()
{
    g_StateStack.push_back(new ParserShaderState(*g_StateStack.back()));
}

void PopShaderState()
{
    delete g_StateStack.back();
    g_StateStack.pop_back();
}

void SetParserReduceObserver(void (*observer)(int rule))
{
    s_ReduceObserver = observer;
    yydebug = observer != nullptr ? 1 : 0;
}

int GetParserRuleCount()
{
    return YYNRULES;
}

void ResetGrammarLeftovers()
{
    ClearProgramSlots();
    s_IgnoreSubProgram = false;
}
} // namespace Fennic
