// The query: a dataset over one Oracle statement with :NAME parameters.
//
// The SQL is kept as lines. Setting it closes the query and rebuilds the
// parameters from the new text, keeping the values (and types) of those that
// survive under the same name. Parameter names are matched without regard to
// case; one name used several times is one value; all-digit names (:1) are
// names like any other; `::` is a literal colon; nothing inside literals,
// quoted identifiers or comments is a parameter.
//
// A parameter that was never given a value makes Open and ExecSQL fail
// ("No value for parameter"), unless the query has a master data source
// with a field of that name: then the master's current value is used, and the
// query reopens when the master moves to another row.
//
// The statement is translated and prepared once per text; running it again
// costs a reset and the binds.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/sql_lines.h"
#include "platform/db/statement.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TParam {
public:
    explicit TParam(std::string name, TFieldType type = ftUnknown, TParamType paramType = ptUnknown)
        : ParamType(paramType), name_(std::move(name)), type_(type) {}

    const std::string& Name() const { return name_; }
    TFieldType DataType() const { return type_; }
    void SetDataType(TFieldType t) { type_ = t; }
    TParamType ParamType;
    // Whether a value was ever given (Null counts).
    bool Bound() const { return bound_; }

    const Variant& Value() const { return value_; }
    // Takes the type of the value when no type was set.
    void SetValue(const Variant& v);
    bool IsNull() const { return value_.isNullOrEmpty(); }
    // Null, keeping the type; counts as a value given.
    void Clear();

    // Each setter also sets the type.
    std::string AsString() const { return value_.isNullOrEmpty() ? std::string() : value_.toString(); }
    void SetAsString(std::string_view s);
    double AsFloat() const { return value_.isNullOrEmpty() ? 0 : value_.toDouble(); }
    void SetAsFloat(double d);
    int AsInteger() const { return value_.isNullOrEmpty() ? 0 : value_.toInt(); }
    void SetAsInteger(int i);
    TDateTime AsDateTime() const { return value_.isNullOrEmpty() ? TDateTime() : value_.toDateTime(); }
    void SetAsDateTime(TDateTime d);
    void SetAsDate(TDateTime d);
    Currency AsCurrency() const { return value_.isNullOrEmpty() ? Currency() : value_.toCurrency(); }
    void SetAsCurrency(Currency c);
    bool AsBoolean() const { return !value_.isNullOrEmpty() && value_.toBool(); }
    void SetAsBoolean(bool b);
    void SetAsMemo(std::string_view s);
    void SetAsBlob(std::string bytes);

    // Value, type and kind of another parameter.
    void Assign(const TParam& other);

    // For the statement runner.
    const db::ScalarValue& Scalar() const { return scalar_; }

private:
    void Store(Variant v, db::ScalarValue scalar);

    std::string name_;
    TFieldType type_;
    Variant value_;
    db::ScalarValue scalar_;
    bool bound_ = false;
};

class TParams {
public:
    explicit TParams(std::string owner = {}) : owner_(std::move(owner)) {}
    TParams(const TParams&) = delete;
    TParams& operator=(const TParams&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TParam& operator[](int index) const;
    TParam& Items(int index) const { return (*this)[index]; }
    // Raises "Parameter 'X' not found".
    TParam& ParamByName(std::string_view name) const;
    TParam* FindParam(std::string_view name) const;
    // The parameter of that name when there is one (its type and kind set).
    TParam& CreateParam(TFieldType type, std::string name, TParamType paramType = ptInput);
    void Clear() { items_.clear(); }
    // Gives every parameter of this list the value of the one of the same
    // name in `from`, when there is one.
    void AssignValues(const TParams& from);

    // The owner's name, for messages.
    void SetOwner(std::string owner) { owner_ = std::move(owner); }
    // One parameter per name, in this order; a parameter whose name survives
    // is kept (its value, type and identity), the others go.
    void Rebuild(const std::vector<std::string>& names);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::string owner_;
    std::vector<std::unique_ptr<TParam>> items_;
};

class TQuery : public TDataSet {
public:
    explicit TQuery(std::string databaseName = {}, std::string name = {});
    ~TQuery() override;

    TSqlLines SQL;

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    int ParamCount() const { return params_.Count(); }
    // Raises "<query>: Parameter 'X' not found".
    TParam& ParamByName(std::string_view name);

    // Translates and prepares now, so a malformed statement fails here.
    void Prepare();
    void UnPrepare();
    bool Prepared() const { return command_.Prepared(); }

    // Runs the statement (any kind, a BEGIN ... END; block included); the rows
    // of a SELECT are dropped.
    void ExecSQL();
    // Rows changed by the last ExecSQL (a completed block counts as one).
    std::int64_t RowsAffected() const { return rowsAffected_; }

    // The master data source: unbound parameters take the master's fields of
    // the same name, and the query reopens when the master scrolls.
    TDataSource* DataSource() const { return master_.DataSource(); }
    void SetDataSource(TDataSource* source) { master_.SetDataSource(source); }

    // The statement as the query runs it: parameters numbered ?1, ?2 ...
    const std::string& ParsedText() const { return command_.Parsed().text; }

protected:
    void InternalOpen() override;

private:
    class MasterLink : public TDataLink {
    public:
        explicit MasterLink(TQuery& q) : query_(q) {}

    protected:
        void ActiveChanged() override { query_.MasterChanged(); }
        void RecordChanged(TField* field) override {
            if (!field) query_.MasterChanged();
        }

    private:
        TQuery& query_;
    };

    void SqlChanged();
    // Fills args_ (and masterValues_) for the current parameters.
    void BuildArgs();
    void MasterChanged();

    TParams params_;
    db::Command command_;
    std::int64_t rowsAffected_ = 0;
    MasterLink master_{*this};
    std::vector<db::BindArg> args_;
    std::vector<Variant> masterValues_;
    std::vector<Variant> lastMasterValues_;
    bool refreshing_ = false;
    std::string sqlText_; // the text the command holds
    bool restoringSql_ = false;
};

} // namespace zanto
