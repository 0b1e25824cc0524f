#!/usr/bin/env python3
"""Builds the seed content tables under resources/seed/数据库/ from the lists in this folder.

Inputs (UTF-8, one entry a line, '#' starts a comment line):
  western*.txt   西成药: 名称|单位|规格|用法
  herbs.txt      中药 names (the same names form 中药颗粒)
  acupoints.txt  穴位 names
  other.txt      用法 phrases, 收费项目, plain-text templates, western sets, the record template
  templates.txt  herbal templates by category: 名称|raw herb text
  phrases.txt    诊断 phrases by list kind
  symptoms.txt   地址 (symptom) phrases
The search keys, initials and ID numbers are not written here: the seeder derives them.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', 'resources', 'seed', '数据库')
NULL = '\\N'
CRLF = '\\r\\n'  # the seeder turns this escape into CR LF

# Rows that carry a stock quantity ([斗位]) or a drawer ([备用2]), and the one western row with prices.
STOCK = {('西成药', '阿莫西林胶囊'): '50', ('西成药', '布洛芬缓释胶囊'): '30', ('西成药', '蒙脱石散'): '40',
         ('中药', '当归'): '2000', ('中药', '黄芪'): '2000', ('中药', '甘草'): '3000'}
DRAWER = {('中药', '当归'): 'H1', ('中药', '黄芪'): 'H2', ('中药', '甘草'): 'A1', ('中药', '白术'): 'B3',
          ('中药', '茯苓'): 'C2'}
PRICED = ('西成药', '阿莫西林胶囊', '12.500', '8.600')


def lines(name):
    with open(os.path.join(HERE, name), encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line.strip() and not line.startswith('#'):
                yield line


def sections(name):
    current = None
    result = {}
    for line in lines(name):
        m = re.fullmatch(r'\[(.+)\]', line)
        if m:
            current = m.group(1)
            result.setdefault(current, [])
        else:
            result[current].append(line)
    return result


def western_rows():
    rows = []
    for fn in sorted(f for f in os.listdir(HERE) if re.fullmatch(r'western\d*\.txt', f)):
        for line in lines(fn):
            parts = line.split('|')
            if len(parts) != 4:
                sys.exit(f'{fn}: bad line {line!r}')
            rows.append(parts)
    return rows


def pick_row(name, dose, unit):
    """The pick-list row of a catalogue item: name, blank, dose, and the unit unless the dose ends in it."""
    shown = name.replace('{', '[').replace('}', ']')
    dose = dose.strip(' ')
    if not dose:
        return shown
    return shown + ' ' + dose + ('' if dose.endswith(unit) else unit)


def write(fname, header, rows):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, fname), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\t'.join(header) + '\n')
        for r in rows:
            for v in r:
                if '\t' in v or '\n' in v or '\r' in v:
                    sys.exit(f'{fname}: control character in {v!r}')
            f.write('\t'.join(r) + '\n')


def main():
    other = sections('other.txt')
    western = western_rows()
    herbs = list(lines('herbs.txt'))
    acupoints = list(lines('acupoints.txt'))

    goods = []  # 分类 名称 单位 常用量 用法 单价 备用1 备用2 斗位

    def add(cat, name, unit, dose, usage, price='', cost=''):
        key = (cat, name)
        if key == PRICED[:2]:
            price, cost = PRICED[2], PRICED[3]
        goods.append([cat, name, unit, dose, usage, price, cost, DRAWER.get(key, ''), STOCK.get(key, '')])

    by_name = {}
    for name, unit, dose, usage in western:
        add('西成药', name, unit, dose, usage)
        by_name[name] = (unit, dose, usage)
    for h in herbs:
        add('中药', h, 'g', '10', '')
    for h in herbs:
        add('中药颗粒', h, '袋', '1', '')
    for a in acupoints:
        goods.append(['穴位', a] + [NULL] * 7)
    for u in other['用法']:
        add('用法', u, '', '', '')
    for line in other['收费项目']:
        name, price = line.split('|')
        add('收费项目', name, '次', '1', '', price)
    write('商品.tsv', ['分类', '名称', '单位', '常用量', '用法', '单价', '备用1', '备用2', '斗位'], goods)

    templates = []  # 分类 名称 内容 排序
    herbal = sections('templates.txt')
    for cat in ['中药经方', '中药方剂', '个人组套', '个人验方']:
        for i, line in enumerate(herbal[cat], 1):
            name, body = line.split('|')
            templates.append([cat, name, body, f'{i:03d}'])
    for i, line in enumerate(other['西成药组套'], 1):
        name, drugs = line.split('|')
        parts = []
        for d in drugs.split(','):
            unit, dose, usage = by_name[d]
            parts.append(pick_row(d, dose, unit) + CRLF + '    用法：' + usage)
        templates.append(['西成药组套', name, (CRLF + CRLF).join(parts), f'{i:03d}'])
    for cat in ['用法及备注', '病历常用语']:
        for i, line in enumerate(other[cat], 1):
            name, body = line.split('|')
            templates.append([cat, name, body, f'{i:03d}'])
    for line in other['病史模板']:
        name, *fields = line.split('|')
        assert len(fields) == 9, name
        templates.append(['病史模板', name, ''.join(f + 'ほ' for f in fields), ''])
    write('个人模板.tsv', ['分类', '名称', '内容', '排序'], templates)

    phrases = sections('phrases.txt')
    write('诊断.tsv', ['拼音', '序号'], [[kind, p] for kind in phrases for p in phrases[kind]])
    write('地址.tsv', ['名称'], [[s] for s in lines('symptoms.txt')])

    counts = {}
    for r in goods:
        counts[r[0]] = counts.get(r[0], 0) + 1
    print('商品', len(goods), counts)
    tc = {}
    for r in templates:
        tc[r[0]] = tc.get(r[0], 0) + 1
    print('个人模板', len(templates), tc)
    print('braces', sum(('{' in r[1] or '}' in r[1]) for r in goods))


if __name__ == '__main__':
    main()
