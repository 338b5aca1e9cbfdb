#include "ui/form/Pelk_alle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "model/errors.h"
#include "model/solution_list.h"
#include "render/legend_drawing.h"
#include "render/scene.h"
#include "render/widget_window.h"
#include "ui/form/client_area.h"
#include "ui/form/error_report.h"
#include "ui/form/field_texts.h"
#include "ui/form/figure_messages.h"
#include "ui/form/list_file.h"
#include "ui/form/scroll_bar.h"

TForm1* Form1 = nullptr;
pelk::GLContext GLContext;

namespace {

constexpr int FormLeft = 193, FormTop = 108;
// 809 x 608 less a window frame.
constexpr int ClientWidth = pelk::DefaultViewWidth, ClientHeight = pelk::DefaultViewHeight;
// The solution slider starts out over the described list's 1282 lines.
constexpr int DescribedLineCount = 1282;

QFont SansSerif(int pixelHeight) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

QString FromBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

TScrollBar* MakeSlider(QWidget* parent, const char* name, int left, int top, int maximum, int position,
                       const char* hint) {
    auto* slider = new TScrollBar(parent);
    slider->setObjectName(QString::fromUtf8(name));
    slider->setGeometry(left, top, 121, 16);
    slider->setRange(0, maximum);
    slider->setValue(position);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    // Carried but never shown: the window shows no hints.
    slider->setStatusTip(QString::fromUtf8(hint));
    slider->hide();
    return slider;
}

QLineEdit* MakeField(QWidget* parent, const char* name, QRect geometry, const char* text, bool readOnly,
                     int fontHeight = 0) {
    auto* field = new QLineEdit(QString::fromUtf8(text), parent);
    field->setObjectName(QString::fromUtf8(name));
    field->setGeometry(geometry);
    field->setReadOnly(readOnly);
    if (fontHeight != 0) field->setFont(SansSerif(fontHeight));
    field->hide();
    return field;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Form1"));
    setFont(SansSerif(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    move(FormLeft, FormTop);
    resize(ClientWidth, ClientHeight);
    client_ = new ClientArea(*this, {ClientWidth, ClientHeight});
    QWidget* client = &client_->Client();

    // Made first, so every control lies above it.
    Surface = new pelk::WidgetWindow(client);
    Surface->setGeometry(0, 0, ClientWidth, ClientHeight);
    client_->Cover(*Surface);

    ScrollBar1 = MakeSlider(client, "ScrollBar1", 0, 128, 360, pelk::DefaultAngleX, "X-akse");
    ScrollBar2 = MakeSlider(client, "ScrollBar2", 0, 208, 360, pelk::DefaultAngleY, "Y-akse");
    ScrollBar3 = MakeSlider(client, "ScrollBar3", 0, 288, 360, pelk::DefaultAngleZ, "Z-akse");
    Edit1 = MakeField(client, "Edit1", {88, 96, 33, 24}, "Edit1", false, 13);
    Edit2 = MakeField(client, "Edit2", {88, 176, 33, 24}, "Edit2", false, 13);
    Edit3 = MakeField(client, "Edit3", {88, 256, 33, 24}, "Edit3", false, 13);
    Edit4 = MakeField(client, "Edit4", {0, 96, 57, 21}, "X-akse", true);
    Edit5 = MakeField(client, "Edit5", {0, 176, 57, 21}, "Y-akse", true);
    Edit6 = MakeField(client, "Edit6", {0, 256, 57, 21}, "Z-akse", true);
    ScrollBar4 = MakeSlider(client, "ScrollBar4", 0, 416, DescribedLineCount - 1, 0, "");
    Edit7 = MakeField(client, "Edit7", {0, 384, 193, 21}, "Edit7", false);

    Button1 = new QPushButton(QStringLiteral("Start fremviser"), client);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(520, 488, 121, 25);
    Button1->setFont(SansSerif(16));
    // Enter on the focused button starts, as Space does; it is no default button, so Enter in
    // the file name field does nothing.
    Button1->setAutoDefault(true);
    Button1->setDefault(false);
    Edit8 = MakeField(client, "Edit8", {32, 488, 169, 21}, "facit.txt", false);
    Edit8->show();
    Label1 = new QLabel(QStringLiteral("PELK - fremviser"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(SansSerif(32));
    // The title sizes itself to its text: 252 pixels wide in the face it was laid out for, wider
    // in the sans-serif faces found here, where a fixed width would cut off its last letter.
    Label1->setGeometry(160, 16, std::max(252, Label1->fontMetrics().horizontalAdvance(Label1->text()) + 2), 37);

    QWidget* order[] = {ScrollBar1, ScrollBar2, ScrollBar3, Edit1, Edit2, Edit3, Edit4,
                        Edit5,      Edit6,      ScrollBar4, Edit7, Button1, Edit8};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    client_->FitToControls();
    // The legend column, the right LegendColumnShare of a picture as narrow as or narrower than
    // the first frame, is never under the controls shown over the picture: the window stops
    // narrowing where the column would reach them.
    int controlsRight = 0;
    for (QWidget* control : {static_cast<QWidget*>(ScrollBar1), static_cast<QWidget*>(ScrollBar2),
                             static_cast<QWidget*>(ScrollBar3), static_cast<QWidget*>(ScrollBar4),
                             static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3),
                             static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit5), static_cast<QWidget*>(Edit6),
                             static_cast<QWidget*>(Edit7)})
        controlsRight = std::max(controlsRight, control->geometry().right() + 1);
    client_->SetNarrowestSurface(static_cast<int>(std::ceil(controlsRight / pelk::LegendColumnShare)));

    // Bound only now that the positions are set, so that nothing draws before the start.
    for (TScrollBar* slider : {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4}) {
        connect(slider, &QScrollBar::valueChanged, this, [this, slider] { RunReported([&] { tegning(slider); }); });
    }
    connect(Button1, &QPushButton::clicked, this, [this] { RunReported([&] { Button1Click(Button1); }); });
}

TForm1::~TForm1() {
    if (!closed_) {
        pelk::DoneGL(GLContext, *Surface);
        pelk::SolutionList.reset();
    }
}

void TForm1::FormCreate(QObject*) {
    GLContext = pelk::InitGL(*Surface, pelk::NearPlane, pelk::FarPlane);
    pelk::LightAmbient = pelk::DefaultLightAmbient;
    pelk::LightPosition = pelk::DefaultLightPosition;
}

void TForm1::FormClose(QObject*, QCloseEvent*) {
    pelk::DoneGL(GLContext, *Surface);
    pelk::SolutionList.reset();
}

void TForm1::Button1Click(QObject*) {
    if (closed_) return;
    const QString fileName = ListFileFor(*Edit8);
    if (!CheckListFile(fileName)) return;
    // Assigned before loading: a load that fails leaves this empty list behind.
    pelk::SolutionList = std::make_unique<pelk::StringList>();
    if (!LoadListFile(*pelk::SolutionList, fileName, this)) return;

    for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3),
                             static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit5), static_cast<QWidget*>(Edit6),
                             static_cast<QWidget*>(Edit7), static_cast<QWidget*>(ScrollBar1),
                             static_cast<QWidget*>(ScrollBar2), static_cast<QWidget*>(ScrollBar3),
                             static_cast<QWidget*>(ScrollBar4)})
        control->show();
    Edit8->hide();
    Button1->hide();
    Label1->hide();
    // Hiding the focused button would hand the focus on; the user picks the next control.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    client_->FitToControls();
    emit started(fileName);
    tegning(this);
}

void TForm1::tegning(QObject*) {
    // Events still queued after the close find neither surface nor list.
    if (closed_ || !pelk::SolutionList) return;
    Surface->BeginFrame();
    const pelk::SliderPositions sliders{ScrollBar1->value(), ScrollBar2->value(), ScrollBar3->value(),
                                        ScrollBar4->value()};
    pelk::ViewSettings view = View;
    view.width = Surface->FrameWidth();
    view.height = Surface->FrameHeight();
    std::function<void()> overlay;
    if (AfterScene) overlay = [this, line = sliders.line] { AfterScene(line); };
    try {
        pelk::RedrawScene(GLContext, *pelk::SolutionList, sliders, view,
                          [this](const std::string& line) { Edit1->setText(FromBytes(line)); }, overlay);
    } catch (const pelk::FigureError& error) {
        // The file and its line in the window's words, as pelk names them in its own.
        throw ListFigureError(QFile::decodeName(QByteArray::fromStdString(pelk::SolutionList->FileName())), error);
    }
    const FieldTexts texts = FormatFieldTexts(sliders, *pelk::SolutionList);
    Edit1->setText(FromBytes(texts.Edit1));
    Edit2->setText(FromBytes(texts.Edit2));
    Edit3->setText(FromBytes(texts.Edit3));
    Edit7->setText(FromBytes(texts.Edit7));
}

bool TForm1::Viewing() const { return !closed_ && pelk::SolutionList && !ScrollBar4->isHidden(); }

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (created_) return;
    created_ = true;
    // The surface's context exists once the window has been shown. Its frames are made just after
    // the window is mapped rather than before: making them is most of what the window costs to
    // come up beyond a bare OpenGL window, and nothing is drawn before the event loop runs.
    QTimer::singleShot(0, this, [this] {
        if (!closed_) RunReported([&] { FormCreate(this); });
    });
    Button1->setFocus();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        RunReported([&] { FormClose(this, event); });
        closed_ = true;
    }
    QWidget::closeEvent(event);
}
